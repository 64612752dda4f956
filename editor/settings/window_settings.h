// The companion program's five main-window settings and its settings file.
#ifndef OKNO_EDITOR_SETTINGS_WINDOW_SETTINGS_H
#define OKNO_EDITOR_SETTINGS_WINDOW_SETTINGS_H

#include <array>
#include <cstdint>
#include <optional>
#include <string>

#include "editor/settings/setting_rules.h"
#include "platform/files/recovered_read.h"

// Size, position and state of the companion's main window, in pixels.
struct WindowSettings {
  std::int32_t Width;
  std::int32_t Height;
  std::int32_t Left;
  std::int32_t Top;
  std::int32_t State;  // a WindowStateCode
};

inline bool operator==(const WindowSettings& a, const WindowSettings& b) {
  return a.Width == b.Width && a.Height == b.Height && a.Left == b.Left && a.Top == b.Top &&
         a.State == b.State;
}

inline constexpr WindowSettings DefaultWindowSettings{
    RuleOf(Setting::Width).Default, RuleOf(Setting::Height).Default, RuleOf(Setting::Left).Default,
    RuleOf(Setting::Top).Default, RuleOf(Setting::State).Default};

// The five settings of S in the table's order.
inline std::array<std::int32_t, SettingCount> SettingValues(const WindowSettings& S) {
  return {S.Width, S.Height, S.Left, S.Top, S.State};
}

// Some of the five settings: the keys to write and their values.
struct WindowSettingsChange {
  std::optional<std::int32_t> Width, Height, Left, Top, State;
};

// The texts of WIDTH, HEIGHT, LEFT, TOP and STATE as a file holds them (nothing: the key
// is missing).
using WindowSettingsTexts = std::array<std::optional<std::string>, 5>;

// One read of the settings file: its state, and the five settings and their texts, all
// from one and the same version of the file.
struct WindowSettingsSnapshot {
  int Error = 0;                   // 0, or the error number of the read (ENOENT: no file)
  bool Steady = false;             // the file held still while it was read (IniSnapshot)
  long long StillMs = 0;           // and had been still this long when the read ended
  ReadNote Note = ReadNote::None;  // what was found of a cut write
  WindowSettings Settings = DefaultWindowSettings;  // the defaults unless read
  WindowSettingsTexts Texts;
};

// Returns the full name of the companion's settings file, tarnel_fb.ini in the per-user
// folder BRELMOK/Tarnel (created when missing) or beside this executable as a fallback;
// or the name set by SetTargetIniFileName, as it was given, creating its folder only when
// asked to.
std::string TargetIniFileName();

// Returns the name TargetIniFileName returns, without creating any folder.
std::string FindTargetIniFileName();

// Makes TargetIniFileName return FileName from now on (the command line's --file, or the
// companion's file in a Wine prefix); an empty name goes back to the companion's own file.
// With MakeFolder, TargetIniFileName creates FileName's folder and its missing parents
// (ForceDirectories), as it does for the companion's own folder.
void SetTargetIniFileName(const std::string& FileName, bool MakeFolder = false);

// Reads the five settings from section MAINWINDOW of FileName. A key that is missing or
// does not read as a 32-bit whole number ("0x"/"0X" introduces hexadecimal) gives its
// default. Never fails. Note, when given, says what the read found of a cut write.
WindowSettings ReadWindowSettings(const std::string& FileName, ReadNote* Note = nullptr);

// Returns the Polish note for a person who reads the values of FileName, about what the
// read found of a cut write (Note), or an empty text for none.
std::string CutWriteNoteText(ReadNote Note, const std::string& FileName);

// Reads FileName once, as ReadWindowSettings reads it, with its state. Never fails.
WindowSettingsSnapshot ReadWindowSettingsSnapshot(const std::string& FileName);

// Saves S as WriteWindowSettings does, but keeps what another program wrote: the
// settings flagged in Changed are written; each other one only where the file, as the
// save finds it under its lock, lacks the key or still holds Base's text for it (the
// file as last read). With nobody else writing, the same bytes as WriteWindowSettings.
void WriteWindowSettingsMerged(const std::string& FileName, const WindowSettings& S,
                               const std::array<bool, 5>& Changed, const WindowSettingsTexts& Base);

// Writes WIDTH, HEIGHT, LEFT, TOP and STATE into section MAINWINDOW of FileName in one
// crash-safe save; a minimized state is stored as normal (0). Raises EIniFileException
// ("Unable to write to <FileName>") when the file cannot be written; it is then unchanged.
void WriteWindowSettings(const std::string& FileName, const WindowSettings& S);

// Writes the keys C holds, and only those, in one save as WriteWindowSettings does;
// nothing at all when C holds none or the file already reads as the save would make it.
void WriteWindowSettingsChange(const std::string& FileName, const WindowSettingsChange& C);

#endif  // OKNO_EDITOR_SETTINGS_WINDOW_SETTINGS_H
