// The settings window: four number fields and a state list holding the companion's
// window settings while the window is open, and buttons to close, save and restore.
#ifndef OKNO_EDITOR_WINDOW_OKNO_TARNEL_U_H
#define OKNO_EDITOR_WINDOW_OKNO_TARNEL_U_H

#include <QSize>

#include "platform/controls/t_form.h"

class FileLine;
class QLabel;
class SettingsWatch;
class TBitBtn;
class TComboBox;
class TSpinEdit;
class WindowPreview;
class WindowSave;

class TForm1 : public TForm {
  Q_OBJECT
 public:
  // Builds the window and its controls from the layout resource.
  explicit TForm1(QWidget* Parent = nullptr);
  ~TForm1() override;

  TSpinEdit* Wse;
  QLabel* Label1;
  TSpinEdit* Hse;
  QLabel* Label2;
  QLabel* Label3;
  TSpinEdit* LeftSe;
  TSpinEdit* Topse;
  QLabel* Label4;
  QLabel* Label5;
  TBitBtn* BitBtn1;
  TBitBtn* SaveBtn;
  TBitBtn* RestoreBtn;
  TComboBox* StateCb;
  QLabel* Label6;
  // Opens the overlay on which the companion's window is placed with the mouse (Alt+M).
  TBitBtn* MouseBtn;
  // Takes the place, size and state of the running Tarnel FB's window (Alt+T, X11 only).
  TBitBtn* GrabBtn;

  // Puts the defaults into the controls; writes nothing.
  void RestoreBtnClick();
  // Starts writing the controls' values to the companion's settings file, after the
  // fields the user has not changed have taken what the file holds now. The save runs off
  // the window's thread (WindowSave), so the window keeps painting and taking input while
  // another program holds the file's lock; a click while a save runs does nothing. Once
  // it has ended, the saved values are the file's baseline, or the error box says why:
  // EIniFileException's message when the file cannot be written, ESaveError's (in
  // Polish) when another program held the lock or the disk reported an error after the
  // values were saved.
  void SaveBtnClick();
  // Waits for a running save to end and shows its outcome; returns at once when none runs.
  void WaitForSave();
  // Whether a save runs.
  bool Saving() const;
  // Shows the values read from the companion's settings file (width and height clamped
  // to their fields' ranges), and follows the file from then on. Creates the settings
  // folder when missing.
  void FormCreate() override;
  // Shows the companion's window at its real place on the screens, to be moved and
  // resized with the mouse or the keys; the placed values go into the fields, and nothing
  // is written.
  void MouseBtnClick();
  // Puts the outer frame and state of Tarnel FB's open window into the fields (a
  // maximized one keeps the fields' size and place); with several open, the user clicks
  // the one to take. Nothing is written.
  void GrabBtnClick();

 protected:
  // Closes the window once a running save has ended and its outcome has been shown.
  void closeEvent(QCloseEvent* Event) override;

 protected:
  // Brings the window back to its designed size, in its own units, whenever its screen
  // (and with it the scale) changes, so that every control stays inside it.
  bool event(QEvent* Event) override;

 private:
  QSize designed;
  // Runs the saves; deleted first, waiting for a save that still runs.
  WindowSave* save;
  // Shows where the companion's window will land; deleted before the controls it watches.
  WindowPreview* preview;
  // Keeps the fields in step with the settings file while the window is open.
  SettingsWatch* watch;
  // Names the settings file the window edits.
  FileLine* fileLine;
};

// The one settings window, owned by the application object.
extern TForm1* Form1;

#endif  // OKNO_EDITOR_WINDOW_OKNO_TARNEL_U_H
