// Helpers of the save tests: a small settings file, a save of one key that reports its
// outcome, and a file's status.
#ifndef OKNO_TESTS_SUPPORT_SAVE_TEST_UTIL_H
#define OKNO_TESTS_SUPPORT_SAVE_TEST_UTIL_H

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <string>

#include "platform/profile/ini_file.h"

// A settings file with a comment, the window's section and another section.
inline const std::string Original =
    "; settings\r\n[MAINWINDOW]\r\nWIDTH=800\r\n[RECENT]\r\nf1=a.fb\r\n";

// Saves WIDTH=Width into File; returns "saved" or the error's message.
inline std::string SaveWidth(const std::string& file, int width) {
  try {
    TIniFile ini(file);
    ini.WriteInteger("MAINWINDOW", "WIDTH", width);
    ini.UpdateFile();
    return "saved";
  } catch (const EIniFileException& e) {
    return e.what();
  }
}

// The status of Path itself (not of what a link at Path points to).
inline struct stat StatOf(const std::string& path) {
  struct stat st {};
  EXPECT_EQ(lstat(path.c_str(), &st), 0) << path;
  return st;
}

#endif  // OKNO_TESTS_SUPPORT_SAVE_TEST_UTIL_H
