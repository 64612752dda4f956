#include "editor/settings/window_settings.h"

#include <cstdint>
#include <optional>

#include "platform/profile/ini_file.h"
#include "platform/profile/whole_number.h"
#include "suite/suite_folders.h"

namespace {

const char* const Section = "MAINWINDOW";

std::int32_t ReadKey(TIniFile& ini, const char* key, std::int32_t fallback) {
  return ParseIniWholeNumber(ini.ReadString(Section, key, "")).value_or(fallback);
}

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
  if (!TargetOverride().empty()) return TargetOverride();
  return IniFileNameFor(FindProgramDataDir("BRELMOK/Tarnel"), "tarnel_fb.exe");
}

void SetTargetIniFileName(const std::string& FileName, bool MakeFolder) {
  TargetOverride() = FileName;
  TargetFolderMade() = MakeFolder;
}

WindowSettings ReadWindowSettings(const std::string& FileName, ReadNote* Note) {
  TIniFile ini(FileName);
  const WindowSettings& d = DefaultWindowSettings;
  const WindowSettings s{ReadKey(ini, "WIDTH", d.Width), ReadKey(ini, "HEIGHT", d.Height),
                         ReadKey(ini, "LEFT", d.Left), ReadKey(ini, "TOP", d.Top),
                         ReadKey(ini, "STATE", d.State)};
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

void WriteWindowSettings(const std::string& FileName, const WindowSettings& S) {
  WriteWindowSettingsChange(FileName, {S.Width, S.Height, S.Left, S.Top, S.State});
}

void WriteWindowSettingsChange(const std::string& FileName, const WindowSettingsChange& C) {
  TIniFile ini(FileName);
  if (C.Width) ini.WriteInteger(Section, "WIDTH", *C.Width);
  if (C.Height) ini.WriteInteger(Section, "HEIGHT", *C.Height);
  if (C.Left) ini.WriteInteger(Section, "LEFT", *C.Left);
  if (C.Top) ini.WriteInteger(Section, "TOP", *C.Top);
  if (C.State) ini.WriteInteger(Section, "STATE", *C.State == wsMinimized ? wsNormal : *C.State);
  ini.UpdateFile();
}
