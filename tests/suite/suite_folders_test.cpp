/*
 * Tests how the folder for the program's settings is chosen from XDG_CONFIG_HOME and HOME, which
 * folders get created and with what mode, and how the executable's own folder is used when neither
 * variable gives a usable folder. FoldersTest unsets both variables before each test, so each test
 * sets only what it needs. Other tests work out an executable's path from its start name, the
 * working folder and PATH, run ExeDir in a child process whose /proc is empty, and build an .ini
 * file name from a folder and an executable name.
 */
#include <gtest/gtest.h>
#include <sched.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <functional>
#include <optional>
#include <set>

#include "suite/exe_location.h"
#include "suite/suite_folders.h"
#include "support/child_process.h"
#include "support/env.h"

namespace {

class FoldersTest : public ::testing::Test {
 protected:
  // Both variables start unset, so no test inherits the runner's values.
  void SetUp() override {
    env.Set("XDG_CONFIG_HOME", nullptr);
    env.Set("HOME", nullptr);
  }
  TempFolder tmp;
  ScopedEnv env;
};

TEST_F(FoldersTest, ProgramDataDirUsesXdgConfigHomeAndCreatesTheFolder) {
  const std::string config = tmp / "cfg";
  env.Set("XDG_CONFIG_HOME", config.c_str());
  env.Set("HOME", "/nonexistent-home");

  // The folder name is appended to XDG_CONFIG_HOME with one trailing slash, and every missing
  // level is created.
  EXPECT_EQ(ProgramDataDir("BRELMOK/Tarnel"), config + "/BRELMOK/Tarnel/");
  EXPECT_TRUE(IsFolder(config + "/BRELMOK/Tarnel"));

  struct stat st;
  ASSERT_EQ(stat((config + "/BRELMOK").c_str(), &st), 0);
  // The created intermediate folder has mode 0700, open to its owner only.
  EXPECT_EQ(st.st_mode & 0777, 0700u);
}

TEST_F(FoldersTest, ProgramDataDirFallsBackToHomeConfigWhenXdgIsNotAbsolute) {
  // A relative XDG_CONFIG_HOME is ignored, and HOME/.config is used in its place.
  env.Set("XDG_CONFIG_HOME", "relative/cfg");
  env.Set("HOME", Dir(tmp).c_str());

  EXPECT_EQ(UserAppDataDir(), tmp / ".config/");
  EXPECT_EQ(ProgramDataDir("BRELMOK/Tarnel"), tmp / ".config/BRELMOK/Tarnel/");
  EXPECT_TRUE(IsFolder(tmp / ".config/BRELMOK/Tarnel"));
}

TEST_F(FoldersTest, TrailingDelimiterIsNotDoubled) {
  env.Set("XDG_CONFIG_HOME", Dir(tmp).c_str());
  // Dir(tmp) already ends in a slash, and no second one is added.
  EXPECT_EQ(UserAppDataDir(), Dir(tmp));
  EXPECT_EQ(ProgramDataDir("BRELMOK/Tarnel/"), tmp / "BRELMOK/Tarnel/");
}

TEST_F(FoldersTest, EmptyFolderNameUsesDefaultDataFolder) {
  env.Set("XDG_CONFIG_HOME", Dir(tmp).c_str());
  // DefaultDataFolder is global, so it is saved and put back for later tests.
  const std::string saved = DefaultDataFolder;
  DefaultDataFolder = "BRELMOK/report";
  EXPECT_EQ(ProgramDataDir(""), tmp / "BRELMOK/report/");
  DefaultDataFolder = saved;
  // This is checked after the put-back: the folder was made during the call, from the value in
  // force then.
  EXPECT_TRUE(IsFolder(tmp / "BRELMOK/report"));
}

// When no configuration folder can be had, the file lies beside the executable: the
// sub-folder is neither appended nor created.
TEST_F(FoldersTest, NoConfigFolderFallsBackToExeDirAndCreatesNothing) {
  // ExeDir must end with a slash so it can serve as the data folder directly.
  const std::string exeDir = ExeDir();
  ASSERT_EQ(exeDir.back(), '/');
  ASSERT_TRUE(IsFolder(exeDir));

  struct Case {
    const char* name;
    std::string xdg, home;
  };
  // A path under a regular file can never be created as a folder.
  const std::string underFile = tmp / "file/cfg";
  WriteBytes(tmp / "file", "x");
  std::filesystem::create_symlink(tmp / "file", tmp / "link-to-file");
  // The regular-file row sets a usable HOME as well, so an absolute XDG_CONFIG_HOME that cannot be
  // used does not fall back to HOME.
  const Case cases[] = {
      {"neither set", "", ""},
      {"both relative", "cfg", "home"},
      {"config folder cannot be created", underFile, ""},
      {"config folder is a regular file", tmp / "file", Dir(tmp)},
      {"config folder is a link to a regular file", tmp / "link-to-file", ""},
      {"home's .config is a regular file", "", tmp / "home/"},
  };
  std::filesystem::create_directory(tmp / "home");
  WriteBytes(tmp / "home/.config", "x");
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    env.Set("XDG_CONFIG_HOME", c.xdg.empty() ? nullptr : c.xdg.c_str());
    env.Set("HOME", c.home.empty() ? nullptr : c.home.c_str());
    // UserAppDataDir raises, while the two data-folder functions give the executable's folder
    // instead.
    EXPECT_THROW(UserAppDataDir(), std::system_error);
    EXPECT_EQ(FindProgramDataDir("BRELMOK/Tarnel"), exeDir);
    EXPECT_EQ(ProgramDataDir("BRELMOK/Tarnel"), exeDir);
    // No sub-folder is created beside the executable either.
    EXPECT_FALSE(Exists(exeDir + "BRELMOK"));
  }
  // The regular files that were in the way are left as they were.
  EXPECT_EQ(ReadBytes(tmp / "file"), "x");
  EXPECT_EQ(ReadBytes(tmp / "home/.config"), "x");
}

// FindProgramDataDir names the folder ProgramDataDir will give, before it exists, and
// creates nothing on the way.
TEST_F(FoldersTest, FindProgramDataDirCreatesNothing) {
  // Three missing levels, none of which FindProgramDataDir may create.
  const std::string config = tmp / "a/b/cfg";
  env.Set("XDG_CONFIG_HOME", config.c_str());
  EXPECT_EQ(FindProgramDataDir("BRELMOK/Tarnel"), config + "/BRELMOK/Tarnel/");
  EXPECT_FALSE(Exists(tmp / "a"));
  // ProgramDataDir creates them, and the lookup afterwards names the same path.
  EXPECT_EQ(ProgramDataDir("BRELMOK/Tarnel"), config + "/BRELMOK/Tarnel/");
  EXPECT_EQ(FindProgramDataDir("BRELMOK/Tarnel"), config + "/BRELMOK/Tarnel/");

  env.Set("XDG_CONFIG_HOME", nullptr);
  // With XDG_CONFIG_HOME unset, HOME/.config is named even though HOME itself does not exist.
  env.Set("HOME", (tmp / "home").c_str());
  EXPECT_EQ(FindProgramDataDir("BRELMOK/Tarnel"), tmp / "home/.config/BRELMOK/Tarnel/");
  EXPECT_FALSE(Exists(tmp / "home"));
}

TEST(ExecutablePathTest, FollowsTheStartNameWithoutProc) {
  const std::set<std::string> executables = {"/usr/bin/prog", "/opt/a/prog", "/work/prog"};
  // True only for the three names in the set, so no file on disk is consulted.
  const auto isExecutable = [&](const std::string& name) { return executables.count(name) > 0; };
  struct Case {
    const char* name;
    std::string argv0, cwd;
    const char* path;
    std::string expected;
  };
  // A name with a slash is joined to the working folder without tidying ("/" + "./prog" gives
  // "/./prog"); a bare name is searched in PATH, where an empty entry means the working folder and
  // a relative entry is skipped; an empty result means not found.
  const Case cases[] = {
      {"absolute", "/opt/x/prog", "/work", "/usr/bin", "/opt/x/prog"},
      {"relative with a folder", "bin/prog", "/work", "/usr/bin", "/work/bin/prog"},
      {"relative from the root", "./prog", "/", nullptr, "/./prog"},
      {"searched in PATH", "prog", "/work", "/nowhere:/opt/a:/usr/bin", "/opt/a/prog"},
      {"PATH entry with a trailing slash", "prog", "/work", "/usr/bin/", "/usr/bin/prog"},
      {"empty PATH entry is the working folder", "prog", "/work", "/nowhere::/usr/bin",
       "/work/prog"},
      {"relative PATH entry skipped", "prog", "/work", "bin:/usr/bin", "/usr/bin/prog"},
      {"not in PATH", "other", "/work", "/usr/bin:/opt/a", ""},
      {"no PATH", "prog", "/work", nullptr, ""},
      {"no name", "", "/work", "/usr/bin", ""},
      {"no working folder", "bin/prog", "", "/usr/bin", ""},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(ExecutablePathFromArgv0(c.argv0, c.cwd, c.path, isExecutable), c.expected) << c.name;
  }
}

// Runs Body in a child process whose /proc is an empty folder (a private mount
// namespace); returns the child's report, or nothing where such a namespace is refused.
std::optional<std::string> WithoutProc(const std::function<std::string()>& body) {
  // The leading control byte keeps this marker apart from any report the body gives.
  static const std::string refused = "\x01no private mount namespace";
  const auto report = InChild([&]() -> std::string {
    // A new mount namespace with private propagation keeps the tmpfs mounted over /proc inside
    // this child.
    if (unshare(CLONE_NEWNS) != 0 ||
        mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0 ||
        mount("none", "/proc", "tmpfs", 0, "size=4k") != 0) {
      return refused;
    }
    return body();
  });
  // No report, or the marker, both become nothing, and the caller skips.
  if (!report || *report == refused) return std::nullopt;
  return report;
}

// Without /proc, the executable's folder is found from the name it was started by; when
// that leads nowhere, ExeDir raises instead of naming the root folder.
TEST(ExeDirTest, WithoutProcFollowsTheStartNameOrRaises) {
  // Taken in the parent, with /proc present, as the value the child must reproduce.
  const std::string exeDir = ExeDir();
  const char* started = program_invocation_name;
  const auto report = WithoutProc([&] {
    std::string result;
    try {
      // First call: the full start name still leads to the executable.
      result += ExeDir() + "\n";
      const std::string name = std::filesystem::path(started).filename().string();
      // Only the bare file name remains, so the lookup has to go through PATH; name lives until
      // the lambda returns.
      program_invocation_name = const_cast<char*>(name.c_str());
      setenv("PATH", (exeDir + ":/usr/bin").c_str(), 1);
      result += ExeDir() + "\n";
      // PATH no longer holds the executable's folder, so ExeDir must raise ENOENT instead of
      // naming the root.
      setenv("PATH", "/usr/bin", 1);
      result += ExeDir() + "\n";
    } catch (const std::system_error& e) {
      result += std::string("raised: ") + e.what();
    }
    return result;
  });
  if (!report) GTEST_SKIP() << "no private mount namespace here";
  EXPECT_EQ(*report, exeDir + "\n" + exeDir + "\n" +
                         "raised: Unable to find the folder of the running executable: " +
                         std::strerror(ENOENT));
}

// A sub-folder that cannot be created is not reported; the failure shows when the
// settings file is written.
TEST_F(FoldersTest, FailedSubFolderCreationStillGivesThePath) {
  env.Set("XDG_CONFIG_HOME", Dir(tmp).c_str());
  // A regular file named BRELMOK is in the way of the sub-folder, yet the path still comes back.
  WriteBytes(tmp / "BRELMOK", "a file where a folder should be");
  EXPECT_EQ(ProgramDataDir("BRELMOK/Tarnel"), tmp / "BRELMOK/Tarnel/");
}

TEST_F(FoldersTest, LinkToAFolderCountsAsExisting) {
  env.Set("XDG_CONFIG_HOME", Dir(tmp).c_str());
  std::filesystem::create_directories(tmp / "real/Tarnel");
  // BRELMOK is a link to an existing folder, and it must stay a link rather than be replaced.
  std::filesystem::create_directory_symlink(tmp / "real", tmp / "BRELMOK");
  EXPECT_EQ(ProgramDataDir("BRELMOK/Tarnel"), tmp / "BRELMOK/Tarnel/");
  EXPECT_TRUE(std::filesystem::is_symlink(tmp / "BRELMOK"));
}

// Root working with a user's home (sudo -E) follows the user's links only to what is the
// user's: a link BRELMOK to a root-only folder or to a third user's folder gets nothing
// created in it; a folder root creates in the user's home is the user's.
TEST_F(FoldersTest, RootFollowsNoLinkOfTheUserToWhatIsNotTheirs) {
  if (geteuid() != 0) GTEST_SKIP() << "needs root";
  ASSERT_EQ(chmod(tmp.Path().c_str(), 0755), 0);
  const std::string home = tmp / "home", config = home + "/.config";
  const std::string rootOnly = tmp / "root-only", third = tmp / "third";
  for (const std::string& folder : {home, config, rootOnly, third}) {
    ASSERT_EQ(mkdir(folder.c_str(), 0700), 0);
  }
  // home and .config belong to nobody, as the user; third belongs to uid 1, a third user; rootOnly
  // stays root's.
  ASSERT_EQ(chown(home.c_str(), NobodyUid, NobodyGid), 0);
  ASSERT_EQ(chown(config.c_str(), NobodyUid, NobodyGid), 0);
  ASSERT_EQ(chown(third.c_str(), 1, 1), 0);
  env.Set("HOME", home.c_str());
  const std::string link = config + "/BRELMOK";
  for (const std::string& target : {rootOnly, third}) {
    SCOPED_TRACE(target);
    // Removes the previous round's link; on the first round there is none, and the failure is
    // ignored.
    unlink(link.c_str());
    ASSERT_EQ(symlink(target.c_str(), link.c_str()), 0);
    // The link itself is the user's, so only its target decides whether it is followed.
    ASSERT_EQ(lchown(link.c_str(), NobodyUid, NobodyGid), 0);
    ProgramDataDir("BRELMOK/Tarnel");
    EXPECT_FALSE(Exists(target + "/Tarnel"));
  }
  unlink(link.c_str());
  // With no link in place, BRELMOK is created fresh under the user's .config.
  ProgramDataDir("BRELMOK/Tarnel");
  for (const std::string& made : {link, link + "/Tarnel"}) {
    struct stat st {};
    // lstat is used so that a link cannot pass as the created folder.
    ASSERT_EQ(lstat(made.c_str(), &st), 0) << made;
    EXPECT_TRUE(S_ISDIR(st.st_mode)) << made;
    EXPECT_EQ(st.st_uid, NobodyUid) << made;
  }
}

// Only the last path part of the executable is used; its last extension is replaced, or .ini is
// appended, and a folder without a trailing slash gets one, as the rows show.
TEST(IniFileNameForTest, ReplacesOrAppendsTheExtension) {
  struct Case {
    const char *dir, *exe, *expected;
  };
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
