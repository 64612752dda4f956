// Small Wine prefixes written by tests: a user.reg with the shell-folder values given,
// dosdevices links and the folders the links lead to. No Wine is needed.
#ifndef OKNO_TESTS_WINE_FIXTURE_PREFIX_H
#define OKNO_TESTS_WINE_FIXTURE_PREFIX_H

#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "support/temp_folder.h"

// Returns a user.reg whose Shell Folders and User Shell Folders hold the AppData values
// given (written as they stand in the file; empty: no such value).
inline std::string UserReg(const std::string& shellAppData, const std::string& userShellAppData) {
  std::string text =
      "WINE REGISTRY Version 2\n;; All keys relative to REGISTRY\\\\User\\\\S-1-5-21-0-0-0-1000\n"
      "\n#arch=win64\n\n"
      "[Software\\\\Microsoft\\\\Windows\\\\CurrentVersion\\\\Explorer\\\\Shell Folders] 1\n"
      "\"Desktop\"=\"C:\\\\users\\\\ola\\\\Desktop\"\n";
  if (!shellAppData.empty()) text += "\"AppData\"=" + shellAppData + "\n";
  text +=
      "\n[Software\\\\Microsoft\\\\Windows\\\\CurrentVersion\\\\Explorer\\\\User Shell Folders] "
      "1\n";
  if (!userShellAppData.empty()) text += "\"AppData\"=" + userShellAppData + "\n";
  return text;
}

// Writes a prefix in Folder: user.reg, dosdevices/c: -> ../drive_c and drive_c.
inline void WritePrefix(const std::string& folder, const std::string& userReg) {
  std::filesystem::create_directories(folder + "/dosdevices");
  std::filesystem::create_directories(folder + "/drive_c/users");
  std::filesystem::create_symlink("../drive_c", folder + "/dosdevices/c:");
  WriteBytes(folder + "/user.reg", userReg);
}

// Writes the companion's file (its folders too) at Path.
inline void WriteIni(const std::string& path,
                     const std::string& bytes = "[MAINWINDOW]\r\nWIDTH=1300\r\n") {
  std::filesystem::create_directories(std::filesystem::path(path).parent_path());
  WriteBytes(path, bytes);
}

// The name of this process's user, which Wine gives the profile folder.
inline std::string OwnUserName() {
  const passwd* entry = getpwuid(geteuid());
  return entry ? entry->pw_name : "root";
}

#endif  // OKNO_TESTS_WINE_FIXTURE_PREFIX_H
