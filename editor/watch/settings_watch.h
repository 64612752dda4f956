// Keeps the settings window's fields in step with the companion's settings file while
// the window is open. A field the user has not changed since it was last filled takes
// the file's new value; a field the user changed keeps the user's value, and the note
// says which of them differ from the changed file, offering to take the file's values.
// A save makes the saved values the new baseline. Nothing is ever written here.
#ifndef OKNO_EDITOR_WATCH_SETTINGS_WATCH_H
#define OKNO_EDITOR_WATCH_SETTINGS_WATCH_H

#include <QObject>
#include <QString>
#include <chrono>
#include <initializer_list>
#include <optional>
#include <string>

#include "editor/watch/settings_follow.h"

class FileWatch;
class TComboBox;
class TSpinEdit;

// The window's five fields, in the order of WindowSettings.
struct FollowedFields {
  TSpinEdit* Width;
  TSpinEdit* Height;
  TSpinEdit* Left;
  TSpinEdit* Top;
  TComboBox* State;
};

class SettingsWatch : public QObject {
  Q_OBJECT
 public:
  // Follows the user's changes to Fields from the first call of Filled on; changes to
  // them before that are the window's own filling.
  SettingsWatch(const FollowedFields& Fields, QObject* Parent);
  ~SettingsWatch() override;

  // Starts watching FileName. Called before the file is first read, so that no change
  // after that read goes unseen.
  void Watch(const std::string& FileName);
  // The fields were just filled from Reading of the watched file: the baseline. A read
  // taken while the file may have been being written is checked again a moment later.
  void Filled(const SettingsReading& Reading);
  // A save of the window's own has started: the file's changes wait until it has ended
  // (Saved or SaveFailed), so that the save's own write is not taken for another
  // program's.
  void SaveStarted();
  // S was just saved to FileName. Saved to the watched file, S is the new baseline: only
  // the fields the user has changed since S was taken from them count as changed. Saved
  // elsewhere (the settings folder could not be used), the note names the file written.
  void Saved(const WindowSettings& S, const std::string& FileName);
  // The save started last failed; the file was not changed by it.
  void SaveFailed();
  // The user set Fields, even to the values they held (the defaults, centring).
  void MarkEdited(std::initializer_list<SettingsField> Fields);

  // Reads the file now; the fields the user has not changed take its changed values. A
  // read that another write overlapped is not taken: the file is read again a moment
  // later, and after a few seconds of such reads the note says the file keeps changing.
  void Check();
  // Reads the file now and puts all its values into the fields (the note's button).
  void TakeFileValues();

  // The note's text; empty when there is nothing to say.
  const QString& NoteText() const { return note; }
  // Whether the fields were changed by the user since they were last filled or saved.
  const FieldFlags& Edited() const { return edited; }
  // The five texts of the file as last read and taken in (the base a save merges with).
  const WindowSettingsTexts& KnownTexts() const { return known.Texts; }
  // The watch on the file; null before Watch.
  FileWatch* Watcher() const { return watcher; }

 signals:
  // The note's text changed; ActionCaption names the button that takes the file's
  // values (empty: no button).
  void NoteChanged(const QString& Text, const QString& ActionCaption);

 private:
  // Ends the hold of a save: the file is looked at now if a look was put off.
  void EndSave();
  // True when Reading is one to take: the file held still, had for a while, and no change
  // has been seen since.
  // Otherwise counts it and makes sure the file is read again.
  bool Trusted(const SettingsReading& Reading);
  // Reads the file again after UnsteadyRetryMs (one such read pending at a time).
  void RetryLater();
  // Makes the fields follow Reading, as far as the user has not changed them.
  void Follow(const SettingsReading& Reading);
  // Sets the flagged fields to Values as the user did not.
  void Fill(const FieldFlags& Which, const WindowSettings& Values);
  void FieldChanged(SettingsField Field);
  void UpdateNote();
  FieldValues Shown() const;
  // Values as the fields would show them.
  FieldValues AsShown(const WindowSettings& Values) const;

  FollowedFields fields;
  FileWatch* watcher = nullptr;
  SettingsReading known;       // the file as last read, filled from or saved
  FieldFlags edited{};         // changed by the user since the baseline
  bool changedOnDisk = false;  // the file changed on disk, and the fields do not agree with it
  bool filling = true;         // the fields are being set by the window, not the user
  bool saving = false;         // a save of the window's runs
  bool missed = false;         // a look at the file was put off while it ran
  bool changing = false;       // reads have found the file being written for a while
  // Since when reads in a row have found the file being written.
  std::optional<std::chrono::steady_clock::time_point> unsteadySince;
  bool retryPending = false;   // a read again after such a read is scheduled
  std::string savedElsewhere;  // the file the last save wrote instead of the watched one
  QString note;
  QString noteAction;
};

#endif  // OKNO_EDITOR_WATCH_SETTINGS_WATCH_H
