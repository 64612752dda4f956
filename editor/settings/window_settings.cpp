/*
 * Reads and writes the companion's five main-window settings in section MAINWINDOW, walking the
 * rule table in its order so that keys and defaults come from one place. The target file name is
 * process-wide state: SetTargetIniFileName stores an override that TargetIniFileName and
 * FindTargetIniFileName return before the companion's own file. Reads go key by key through
 * TIniFile, or parse one snapshot of bytes so that values and texts match one version. Writes set
 * every key, merge against the texts last read, or write only a change's keys.
 */
#include "editor/settings/window_settings.h"

#include <array>
#include <cstdint>
#include <optional>

#include "platform/files/recovered_read.h"
#include "platform/profile/ini_document.h"
#include "platform/profile/ini_file.h"
#include "platform/profile/ini_snapshot.h"
#include "platform/profile/whole_number.h"
#include "suite/suite_folders.h"

namespace {

const char* const Section = SettingsSection;

std::int32_t ReadKey(TIniFile& ini, Setting S) {
  const SettingRule& rule = RuleOf(S);
  // A missing key reads as the empty text; whenever no number is parsed, the rule's default is
  // used, so WIDTH=abc gives 1150.
  return ParseIniWholeNumber(ini.ReadString(Section, rule.Key, "")).value_or(rule.Default);
}

// The values a save stores for S, in the table's order: a minimized state as normal.
std::array<std::int32_t, SettingCount> StoredValues(const WindowSettings& S) {
  auto values = SettingValues(S);
  // Only wsMinimized (1) changes, to wsNormal (0); a maximized 2 is stored as 2.
  values[static_cast<size_t>(Setting::State)] = StoredState(S.State);
  return values;
}

// Calls Write(key, value) for each key C holds, in the table's order, a minimized state
// as normal.
template <typename Writer>
void ApplyChange(const WindowSettingsChange& C, const Writer& Write) {
  // The order must match SettingRules, since index i picks the key; reordering these would write
  // values under the wrong keys.
  const std::optional<std::int32_t> values[] = {C.Width, C.Height, C.Left, C.Top, C.State};
  for (size_t i = 0; i < SettingCount; ++i) {
    if (!values[i]) continue;
    const bool state = i == static_cast<size_t>(Setting::State);
    Write(SettingRules[i].Key, state ? StoredState(*values[i]) : *values[i]);
  }
}

// Function-local statics hold the override for the whole process and are built on first use,
// before any caller can read them.
std::string& TargetOverride() {
  static std::string name;
  return name;
}

bool& TargetFolderMade() {
  static bool make = false;
  return make;
}

}  // namespace

std::string TargetIniFileName() {
  const std::string& name = TargetOverride();
  // ForceDirectories walks the path as a save does, so no folder is made where the save
  // would refuse to write.
  if (!name.empty() && TargetFolderMade()) ForceDirectories(name.substr(0, name.rfind('/')));
  if (!name.empty()) return name;
  return IniFileNameFor(ProgramDataDir("BRELMOK/Tarnel"), "tarnel_fb.exe");
}

std::string FindTargetIniFileName() {
  // The override is returned without checking TargetFolderMade, so this lookup never creates a
  // folder.
  if (!TargetOverride().empty()) return TargetOverride();
  return IniFileNameFor(FindProgramDataDir("BRELMOK/Tarnel"), "tarnel_fb.exe");
}

void SetTargetIniFileName(const std::string& FileName, bool MakeFolder) {
  TargetOverride() = FileName;
  TargetFolderMade() = MakeFolder;
}

WindowSettings ReadWindowSettings(const std::string& FileName, ReadNote* Note) {
  TIniFile ini(FileName);
  const WindowSettings s{ReadKey(ini, Setting::Width), ReadKey(ini, Setting::Height),
                         ReadKey(ini, Setting::Left), ReadKey(ini, Setting::Top),
                         ReadKey(ini, Setting::State)};
  // Note comes from the same TIniFile that read all five keys, so it describes that one read.
  if (Note) *Note = ini.CutWriteNote();
  return s;
}

std::string CutWriteNoteText(ReadNote Note, const std::string& FileName) {
  switch (Note) {
    case ReadNote::ForeignCopy:
      return "Obok pliku " + FileName +
             " leży obca kopia odtwarzania (nie pochodzi od użytkownika, który może zapisywać "
             "plik); pominięto ją i odczytano plik bez zmian.";
    case ReadNote::CutWriteLeft:
      return "Zapis pliku " + FileName +
             " mógł zostać przerwany; odczytano plik bez zmian, a poprzednią wersję przywróci "
             "następny zapis.";
    case ReadNote::None:
      break;
  }
  return std::string();
}

WindowSettingsSnapshot ReadWindowSettingsSnapshot(const std::string& FileName) {
  IniSnapshot read = ReadIniSnapshot(FileName);
  WindowSettingsSnapshot snapshot;
  snapshot.Error = read.Error;
  snapshot.Steady = read.Steady;
  snapshot.StillMs = read.StillMs;
  snapshot.Note = read.Note;
  // On a read error, Settings keep their defaults and Texts stay empty, while Error, Steady,
  // StillMs and Note still report the read.
  if (read.Error != 0) return snapshot;
  const IniDocument document(std::move(read.Bytes));
  std::int32_t* values[] = {&snapshot.Settings.Width, &snapshot.Settings.Height,
                            &snapshot.Settings.Left, &snapshot.Settings.Top,
                            &snapshot.Settings.State};
  for (size_t i = 0; i < SettingCount; ++i) {
    snapshot.Texts[i] = document.Find(Section, SettingRules[i].Key);
    if (snapshot.Texts[i]) {
      // A key whose text does not parse keeps its text in Texts but its default value, so a later
      // merged save compares against the exact text.
      if (const auto number = ParseIniWholeNumber(*snapshot.Texts[i])) *values[i] = *number;
    }
  }
  return snapshot;
}

void WriteWindowSettingsMerged(const std::string& FileName, const WindowSettings& S,
                               const std::array<bool, 5>& Changed,
                               const WindowSettingsTexts& Base) {
  const auto values = StoredValues(S);
  TIniFile ini(FileName);
  for (size_t i = 0; i < SettingCount; ++i) {
    const char* const key = SettingRules[i].Key;
    const std::string text = std::to_string(values[i]);
    // Changed keys are written outright. Every other key is written only where the file, found
    // under the save's lock, lacks it or still holds Base's text, so a value another program wrote
    // since the last read survives.
    if (Changed[i]) {
      ini.WriteString(Section, key, text);
    } else {
      ini.WriteStringUnlessChanged(Section, key, text, Base[i]);
    }
  }
  ini.UpdateFile();
}

void WriteWindowSettings(const std::string& FileName, const WindowSettings& S) {
  WriteWindowSettingsChange(FileName, {S.Width, S.Height, S.Left, S.Top, S.State});
}

void WriteWindowSettingsChange(const std::string& FileName, const WindowSettingsChange& C) {
  // A change the file holds already writes nothing, so that it succeeds also where the
  // file could not be written (a read-only file or mount).
  std::string bytes;
  // When the file cannot be read this comparison is skipped and the save goes ahead.
  if (ReadRecoveredFile(FileName, bytes, IniFileSizeLimit) == 0) {
    IniDocument document(std::move(bytes));
    ApplyChange(C, [&](const char* key, std::int32_t value) {
      document.Set(Section, key, std::to_string(value));
    });
    // An unchanged document means every key C holds already has that text (WIDTH=1150 written as
    // 1150) or C holds none, so no save is attempted.
    if (!document.Changed()) return;
  }
  TIniFile ini(FileName);
  ApplyChange(C,
              [&](const char* key, std::int32_t value) { ini.WriteInteger(Section, key, value); });
  ini.UpdateFile();
}
