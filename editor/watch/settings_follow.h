// Rules for following the companion's settings file while the window is open: the
// file's state as a reader finds it, which fields take a changed file's values and which
// keep the user's, the note's texts, and how long to wait before reading after a change.
#ifndef OKNO_EDITOR_WATCH_SETTINGS_FOLLOW_H
#define OKNO_EDITOR_WATCH_SETTINGS_FOLLOW_H

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>

#include "editor/settings/window_settings.h"

// The five settings as the window's fields, in the table's order.
using SettingsField = Setting;
inline constexpr std::size_t SettingsFieldCount = SettingCount;

using FieldValues = std::array<std::int32_t, SettingsFieldCount>;
using FieldFlags = std::array<bool, SettingsFieldCount>;

// What a reader finds at the settings file's name.
enum class FileState {
  Readable,    // a regular file within the size limit that may be read
  Missing,     // no file (or no folder) of that name
  Unreadable,  // no right to read it, or no regular file
  TooLarge,    // larger than IniFileSizeLimit
};

// The file's state and the five settings read from it by ReadWindowSettings's rules (the
// defaults unless it is Readable), with their texts as the file holds them, all from one
// version of the file. Steady: the file held still while it was read; StillMs: how long
// it had not changed when the read ended.
struct SettingsReading {
  FileState State = FileState::Missing;
  WindowSettings Settings = DefaultWindowSettings;
  WindowSettingsTexts Texts{};
  bool Steady = true;
  long long StillMs = 1LL << 40;
  ReadNote Note = ReadNote::None;  // what the read found of a cut write
};

inline bool operator==(const SettingsReading& a, const SettingsReading& b) {
  return a.State == b.State && a.Settings == b.Settings;
}
inline bool operator!=(const SettingsReading& a, const SettingsReading& b) { return !(a == b); }

// The fields that take the file's value after the file went from Known to Now: those the
// user has not edited whose value in the file changed. Nothing when Now is not readable.
FieldFlags FieldsToTake(const SettingsReading& Known, const SettingsReading& Now,
                        const FieldFlags& Edited);

// The fields whose shown value the user edited to something other than what the file's
// value would show (FileShown: the file's values as the fields would show them).
FieldFlags DifferingFields(const FieldValues& Shown, const FieldValues& FileShown,
                           const FieldFlags& Edited);

// The note line's text (UTF-8) after the file changed on disk while the window was open:
// a deleted file, an unreadable or too large one, or which of the user's values differ
// from a changed file. Empty when there is nothing to say (no change seen, or the fields
// agree with the file).
std::string FileNoteText(FileState State, bool ChangedOnDisk, const FieldFlags& Differing);

// The note (UTF-8) while the settings file's folder cannot hold it (a regular file made
// at a folder's name) and a save would write Target instead, beside the program.
std::string SaveElsewhereNoteText(const std::string& Target);
// The note after a save that wrote beside the program, in the file Target.
std::string SavedElsewhereNoteText(const std::string& Target);

// The note while every read finds the file being written (UTF-8): the fields keep what
// the last whole read showed.
extern const char* const FileKeepsChangingNote;

// Caption of the note's button that puts the file's values into the fields (Alt+O), and
// what a screen reader says about it.
extern const char* const TakeFileValuesCaption;
extern const char* const TakeFileValuesDescription;

// How long to wait, in milliseconds from Now, before reading a file that changed. The
// read waits for a quiet spell (QuietMs without a change), but comes no later than
// MaxWaitMs after the first change not yet read, so that a writer that never stops is
// still followed, and no sooner than MinGapMs after the previous read. Times are in
// milliseconds on one clock; LastRead is negative when nothing was read yet.
inline constexpr std::int64_t QuietMs = 150;
inline constexpr std::int64_t MaxWaitMs = 1000;
inline constexpr std::int64_t MinGapMs = 250;
std::int64_t ReadDelayMs(std::int64_t Now, std::int64_t FirstUnread, std::int64_t LastRead);

#endif  // OKNO_EDITOR_WATCH_SETTINGS_FOLLOW_H
