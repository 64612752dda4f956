/*
 * Tests the folder functions on real folders: each test points XDG_CONFIG_HOME or HOME into a
 * temporary folder, calls ProgramDataDir, UserAppDataDir or IniFileNameFor, and checks both the
 * returned path and what exists on disk afterwards.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>

#include "env.h"
#include "suite/suite_support.h"

namespace {

class FoldersTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Both variables start unset, so a test sees only the ones it sets itself.
    env.Set("XDG_CONFIG_HOME", nullptr);
    env.Set("HOME", nullptr);
  }
  TempFolder tmp;
  ScopedEnv env;
};

TEST_F(FoldersTest, ProgramDataDirUsesXdgConfigHomeAndCreatesTheFolder) {
  const std::string config = tmp / "cfg";
  env.Set("XDG_CONFIG_HOME", config.c_str());
  // HOME points nowhere, so the result can come only from XDG_CONFIG_HOME.
  env.Set("HOME", "/nonexistent-home");

  EXPECT_EQ(ProgramDataDir("BRELMOK/Tarnel"), config + "/BRELMOK/Tarnel/");
  EXPECT_TRUE(IsFolder(config + "/BRELMOK/Tarnel"));

  struct stat st;
  // The missing parent BRELMOK must get mode 0700 too, not only the last folder.
  ASSERT_EQ(stat((config + "/BRELMOK").c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0700u);
}

TEST_F(FoldersTest, ProgramDataDirFallsBackToHomeConfigWhenXdgIsNotAbsolute) {
  // A relative XDG_CONFIG_HOME is ignored in favour of $HOME/.config, which is created.
  env.Set("XDG_CONFIG_HOME", "relative/cfg");
  env.Set("HOME", Dir(tmp).c_str());

  EXPECT_EQ(UserAppDataDir(), tmp / ".config/");
  EXPECT_EQ(ProgramDataDir("BRELMOK/Tarnel"), tmp / ".config/BRELMOK/Tarnel/");
  EXPECT_TRUE(IsFolder(tmp / ".config/BRELMOK/Tarnel"));
}

TEST_F(FoldersTest, TrailingDelimiterIsNotDoubled) {
  // Dir(tmp) already ends with '/', as does the sub-folder name below; neither slash may be
  // doubled.
  env.Set("XDG_CONFIG_HOME", Dir(tmp).c_str());
  EXPECT_EQ(UserAppDataDir(), Dir(tmp));
  EXPECT_EQ(ProgramDataDir("BRELMOK/Tarnel/"), tmp / "BRELMOK/Tarnel/");
}

TEST_F(FoldersTest, EmptyFolderNameUsesDefaultDataFolder) {
  env.Set("XDG_CONFIG_HOME", Dir(tmp).c_str());
  // The global is put back afterwards for later tests.
  const std::string saved = DefaultDataFolder;
  DefaultDataFolder = "BRELMOK/report";
  EXPECT_EQ(ProgramDataDir(""), tmp / "BRELMOK/report/");
  DefaultDataFolder = saved;
  EXPECT_TRUE(IsFolder(tmp / "BRELMOK/report"));
}

// When no configuration folder can be had, the file lies beside the executable: the
// sub-folder is neither appended nor created.
TEST_F(FoldersTest, NoConfigFolderFallsBackToExeDirAndCreatesNothing) {
  const std::string exeDir = ExeDir();
  ASSERT_EQ(exeDir.back(), '/');
  ASSERT_TRUE(IsFolder(exeDir));

  struct Case {
    const char* name;
    std::string xdg, home;
  };
  // tmp/file is a regular file, so no folder can be made under it.
  const std::string underFile = tmp / "file/cfg";
  WriteBytes(tmp / "file", "x");
  const Case cases[] = {
      {"neither set", "", ""},
      {"both relative", "cfg", "home"},
      {"config folder cannot be created", underFile, ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // An empty field unsets the variable rather than setting it to an empty string.
    env.Set("XDG_CONFIG_HOME", c.xdg.empty() ? nullptr : c.xdg.c_str());
    env.Set("HOME", c.home.empty() ? nullptr : c.home.c_str());
    // std::system_error derives from std::runtime_error, so this catches it.
    EXPECT_THROW(UserAppDataDir(), std::runtime_error);
    EXPECT_EQ(ProgramDataDir("BRELMOK/Tarnel"), exeDir);
    EXPECT_FALSE(Exists(exeDir + "BRELMOK"));
  }
}

// A sub-folder that cannot be created is not reported; the failure shows when the
// settings file is written.
TEST_F(FoldersTest, FailedSubFolderCreationStillGivesThePath) {
  env.Set("XDG_CONFIG_HOME", Dir(tmp).c_str());
  // A regular file named BRELMOK blocks the creation of BRELMOK/Tarnel.
  WriteBytes(tmp / "BRELMOK", "a file where a folder should be");
  EXPECT_EQ(ProgramDataDir("BRELMOK/Tarnel"), tmp / "BRELMOK/Tarnel/");
}

TEST_F(FoldersTest, LinkToAFolderCountsAsExisting) {
  env.Set("XDG_CONFIG_HOME", Dir(tmp).c_str());
  std::filesystem::create_directories(tmp / "real/Tarnel");
  // The link must be followed as an existing folder, not replaced.
  std::filesystem::create_directory_symlink(tmp / "real", tmp / "BRELMOK");
  EXPECT_EQ(ProgramDataDir("BRELMOK/Tarnel"), tmp / "BRELMOK/Tarnel/");
  EXPECT_TRUE(std::filesystem::is_symlink(tmp / "BRELMOK"));
}

TEST(IniFileNameForTest, ReplacesOrAppendsTheExtension) {
  struct Case {
    const char *dir, *exe, *expected;
  };
  // Only the last extension is replaced (a.b.exe gives a.b.ini); the dot of suite.d is in a folder
  // name, not an extension; a trailing dot gives trailingdot.ini; a '/' is added to the folder
  // only when it is missing.
  const Case cases[] = {
      {"/x", "a.b.exe", "/x/a.b.ini"},
      {"/x/", "noext", "/x/noext.ini"},
      {"/home/u/.config/BRELMOK/Tarnel/", "tarnel_fb.exe",
       "/home/u/.config/BRELMOK/Tarnel/tarnel_fb.ini"},
      {"/x", "/opt/suite.d/prog", "/x/prog.ini"},
      {"/x", "/opt/bin/prog.exe", "/x/prog.ini"},
      {"/x", "trailingdot.", "/x/trailingdot.ini"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(IniFileNameFor(c.dir, c.exe), c.expected) << c.dir << " + " << c.exe;
  }
}

}  // namespace
