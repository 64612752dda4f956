/*
 * Tests reading and writing the main window's settings file. The areas covered are how value texts
 * parse and fall back to per-key defaults, the exact bytes of new, in-place, merged and partial
 * saves, how failures are reported, and where the target file is placed under XDG_CONFIG_HOME or
 * HOME. Huge, locked and cut-off files are also covered. Each test builds the fixture anew, with
 * its own TempFolder, and works on one file there through byte-level helpers. The last test goes
 * through the command-line admin entry point instead of the settings API.
 */
#include <gtest/gtest.h>

#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <exception>
#include <filesystem>
#include <system_error>

#include "editor/cli/admin_commands.h"
#include "editor/settings/window_settings.h"
#include "platform/files/system_calls_p.h"
#include "platform/profile/ini_file.h"
#include "support/child_process.h"
#include "support/cut_write.h"
#include "support/env.h"

namespace {

class WindowSettingsTest : public ::testing::Test {
 protected:
  // The file name is the same one TargetIniFileName builds, so the bytes match a real settings
  // file.
  std::string File() const { return tmp / "tarnel_fb.ini"; }
  TempFolder tmp;
};

TEST_F(WindowSettingsTest, MissingFileReadsDefaultsAndStaysMissing) {
  EXPECT_EQ(ReadWindowSettings(File()), DefaultWindowSettings);
  EXPECT_EQ(ReadWindowSettings(File()), (WindowSettings{1150, 900, 0, 0, 0}));
  // Reading alone must not create the file.
  EXPECT_FALSE(Exists(File()));
}

TEST_F(WindowSettingsTest, ValueTextsReadAsNumbersOrDefaults) {
  struct Case {
    const char* text;
    int expected;
  };
  // Hex takes a 0x or 0X prefix, and decimal takes a sign and leading zeros; surrounding quotes
  // are dropped. Results are 32-bit, so 0xFFFFFFFF wraps to -1 and 0x80000000 to INT_MIN. Anything
  // wider than 32 bits, any trailing or inner junk, or a bare prefix or sign gives WIDTH's default
  // of 1150. For example, 0x500 = 5*256 = 1280.
  const Case cases[] = {
      {"0x500", 1280},
      {"0X10", 16},
      {"0xff", 255},
      {"100", 100},
      {"-200", -200},
      {"+7", 7},
      {"007", 7},
      {"\"800\"", 800},
      {"2147483647", INT_MAX},
      {"-2147483648", INT_MIN},
      {"0xFFFFFFFF", -1},
      {"0x80000000", INT_MIN},
      {"abc", 1150},
      {"", 1150},
      {"0x", 1150},
      {"0x-5", 1150},
      {"0x1G", 1150},
      {"0x100000000", 1150},
      {"2147483648", 1150},
      {"-2147483649", 1150},
      {"12px", 1150},
      {"1 2", 1150},
      {"-", 1150},
      {"$10", 1150},
  };
  for (const auto& c : cases) {
    // Each case rewrites the whole file, so no earlier value can leak into the next case.
    WriteBytes(File(), std::string("[MAINWINDOW]\nWIDTH=") + c.text + "\n");
    EXPECT_EQ(ReadWindowSettings(File()).Width, c.expected) << "WIDTH=" << c.text;
  }
}

TEST_F(WindowSettingsTest, EachKeyFallsBackToItsOwnDefault) {
  WriteBytes(File(), "[MAINWINDOW]\nWIDTH=x\nHEIGHT=x\nLEFT=-200\nTOP=x\nSTATE=x\n");
  // Only LEFT parses, so it keeps -200 while each bad key takes its own default.
  EXPECT_EQ(ReadWindowSettings(File()), (WindowSettings{1150, 900, -200, 0, 0}));
}

TEST_F(WindowSettingsTest, ReadingDoesNotChangeTheFile) {
  // The lowercase section name, CRLF endings, a comment and no final newline still read correctly,
  // and the bytes must stay identical afterwards.
  const std::string bytes = "; c\r\n[mainwindow]\r\nWIDTH=0x500\r\nSTATE=5";
  WriteBytes(File(), bytes);
  EXPECT_EQ(ReadWindowSettings(File()), (WindowSettings{1280, 900, 0, 0, 5}));
  EXPECT_EQ(ReadBytes(File()), bytes);
}

TEST_F(WindowSettingsTest, NewFileHoldsTheFiveKeysInOrder) {
  WriteWindowSettings(File(), {1280, 720, -8, 16, wsMaximized});
  // A new file gets CRLF endings, the fixed key order and STATE 2 for maximized.
  EXPECT_EQ(ReadBytes(File()),
            "[MAINWINDOW]\r\nWIDTH=1280\r\nHEIGHT=720\r\nLEFT=-8\r\nTOP=16\r\nSTATE=2\r\n");
}

TEST_F(WindowSettingsTest, StoredStateCodes) {
  struct Case {
    int state;
    const char* stored;
  };
  // Minimized is stored as 0, the same as normal.
  const Case cases[] = {{wsNormal, "0"}, {wsMinimized, "0"}, {wsMaximized, "2"}, {wsNoState, "-1"}};
  for (const auto& c : cases) {
    WriteWindowSettings(File(), {1150, 900, 0, 0, c.state});
    // The "?" default would show up if STATE were missing.
    EXPECT_EQ(GetPrivateProfileString("MAINWINDOW", "STATE", "?", File()), c.stored)
        << "state " << c.state;
  }
}

TEST_F(WindowSettingsTest, WriteKeepsEverythingElseAndRewritesKeysInPlace) {
  WriteBytes(File(),
             "; companion settings\n[GENERAL]\nLANG=pl\n\n[MainWindow]\nTOP=5\nwidth = 800\n"
             "; trailing comment\n\n[OTHER]\nX=1\n");
  WriteWindowSettings(File(), {1024, 768, 10, 20, wsMinimized});
  // Existing keys are rewritten where they stand, keeping the file's key case ("width") but
  // dropping the spaces around '='. Missing keys go after the section's last key and before its
  // trailing comment, using the file's LF endings; other sections are untouched.
  EXPECT_EQ(ReadBytes(File()),
            "; companion settings\n[GENERAL]\nLANG=pl\n\n[MainWindow]\nTOP=20\nwidth=1024\n"
            "HEIGHT=768\nLEFT=10\nSTATE=0\n; trailing comment\n\n[OTHER]\nX=1\n");
  EXPECT_EQ(ReadWindowSettings(File()), (WindowSettings{1024, 768, 10, 20, 0}));
}

// The window's save over a file another program may have written since the window read
// it: the changed fields are written, each other key only where the file still holds
// what was read (or lacks it); with nobody else writing, the bytes of a full save.
TEST_F(WindowSettingsTest, MergedSaveKeepsWhatAnotherProgramWrote) {
  const std::string read =
      "; c\r\n[MAINWINDOW]\r\nWIDTH=0x400\r\nHEIGHT=768\r\nLEFT=5\r\nTOP=6\r\n";
  const std::string companion =
      "; c\r\n[MAINWINDOW]\r\nWIDTH=0x400\r\nHEIGHT=800\r\nLEFT=7\r\nTOP=6\r\n";
  const WindowSettings fields{1300, 768, 5, 6, wsMinimized};
  struct Case {
    const char* name;
    std::string readFrom;  // the file as the window last read it ("" : a torn read)
    std::string now;       // the file when the save runs
    std::array<bool, 5> changed;
    std::string expected;  // "" : the bytes of WriteWindowSettings over Now
  };
  // The changed flags follow the field order WIDTH, HEIGHT, LEFT, TOP, STATE. In the third case,
  // HEIGHT 800 and LEFT 7 differ from what was read and are unchanged, so they stay. STATE is in
  // neither text, so it is written as 0.
  const Case cases[] = {
      {"nobody else wrote", read, read, {true, false, false, false, false}, ""},
      {"nobody else wrote, nothing changed", read, read, {}, ""},
      {"the other program's height and left kept",
       read,
       companion,
       {true, false, false, false, false},
       "; c\r\n[MAINWINDOW]\r\nWIDTH=1300\r\nHEIGHT=800\r\nLEFT=7\r\nTOP=6\r\nSTATE=0\r\n"},
      {"a changed field wins",
       read,
       companion,
       {true, true, false, false, false},
       "; c\r\n[MAINWINDOW]\r\nWIDTH=1300\r\nHEIGHT=768\r\nLEFT=7\r\nTOP=6\r\nSTATE=0\r\n"},
      {"read half-written: every key the file holds kept",
       "; c\r\n",
       companion,
       {true, false, false, false, false},
       "; c\r\n[MAINWINDOW]\r\nWIDTH=1300\r\nHEIGHT=800\r\nLEFT=7\r\nTOP=6\r\nSTATE=0\r\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    WriteBytes(File(), c.readFrom);
    // The snapshot must be steady for the merge to use its texts as the base.
    const WindowSettingsSnapshot base = ReadWindowSettingsSnapshot(File());
    ASSERT_TRUE(base.Steady);
    std::string expected = c.expected;
    // With no expected bytes given, the reference is a plain full save over the same bytes. Even
    // an all-false change set must match it.
    if (expected.empty()) {
      WriteBytes(File(), c.now);
      WriteWindowSettings(File(), fields);
      expected = ReadBytes(File()).value_or("");
    }
    WriteBytes(File(), c.now);
    WriteWindowSettingsMerged(File(), fields, c.changed, base.Texts);
    EXPECT_EQ(ReadBytes(File()).value_or(""), expected);
  }
}

TEST_F(WindowSettingsTest, UnwritablePlaceReportsTheFullFileName) {
  // Two failures are tried: a folder standing where the file should be, and a path whose parent
  // folder does not exist.
  std::filesystem::create_directory(File());  // a folder where the file should be
  const std::string missingFolder = tmp / "missing/tarnel_fb.ini";
  for (const std::string& name : {File(), missingFolder}) {
    try {
      WriteWindowSettings(name, DefaultWindowSettings);
      ADD_FAILURE() << "no error for " << name;
    } catch (const EIniFileException& e) {
      EXPECT_EQ(std::string(e.what()), "Unable to write to " + name);
    }
  }
  // A failed save leaves the folder in place and creates no parent folder.
  EXPECT_TRUE(IsFolder(File()));
  EXPECT_FALSE(Exists(tmp / "missing"));
}

// A 100 GB sparse settings file: the window gets the defaults, and a save reports the
// usual error without touching the file.
TEST_F(WindowSettingsTest, HugeFileReadsDefaultsAndSaveReportsTheError) {
  WriteBytes(File(), "[MAINWINDOW]\r\nWIDTH=1500\r\n");
  // 100 << 30 is 107374182400 bytes. Truncate makes the file sparse, so no disk space is used.
  const off_t size = off_t(100) << 30;
  ASSERT_EQ(truncate(File().c_str(), size), 0);
  // The WIDTH=1500 at the start is ignored; the whole file falls back to defaults.
  EXPECT_EQ(ReadWindowSettings(File()), DefaultWindowSettings);
  try {
    WriteWindowSettings(File(), WindowSettings{1200, 800, 1, 2, 0});
    ADD_FAILURE() << "saved";
  } catch (const EIniFileException& e) {
    EXPECT_EQ(std::string(e.what()), "Unable to write to " + File());
  }
  // The size check shows the failed save did not shorten or replace the file.
  EXPECT_EQ(std::filesystem::file_size(File()), uintmax_t(size));
}

TEST_F(WindowSettingsTest, TargetIniFileNameLiesInTheSuiteFolder) {
  ScopedEnv env;
  env.Set("XDG_CONFIG_HOME", Dir(tmp).c_str());
  // The path is XDG_CONFIG_HOME/BRELMOK/Tarnel/tarnel_fb.ini. The folders are created but the file
  // is not.
  EXPECT_EQ(TargetIniFileName(), tmp / "BRELMOK/Tarnel/tarnel_fb.ini");
  EXPECT_TRUE(IsFolder(tmp / "BRELMOK/Tarnel"));
  EXPECT_FALSE(Exists(tmp / "BRELMOK/Tarnel/tarnel_fb.ini"));
}

TEST_F(WindowSettingsTest, FindTargetIniFileNameCreatesNothing) {
  ScopedEnv env;
  env.Set("XDG_CONFIG_HOME", (tmp / "cfg").c_str());
  EXPECT_EQ(FindTargetIniFileName(), tmp / "cfg/BRELMOK/Tarnel/tarnel_fb.ini");
  // Even the configuration root itself stays absent.
  EXPECT_FALSE(Exists(tmp / "cfg"));
}

// A file named on the command line is used as given, for reading and saving alike; the
// user's own folder is not created.
TEST_F(WindowSettingsTest, SetTargetIniFileNameReplacesTheUsersFile) {
  ScopedEnv env;
  env.Set("XDG_CONFIG_HOME", (tmp / "cfg").c_str());
  SetTargetIniFileName("skel/tarnel_fb.ini");
  // A relative name is returned exactly as given.
  EXPECT_EQ(TargetIniFileName(), "skel/tarnel_fb.ini");
  EXPECT_EQ(FindTargetIniFileName(), "skel/tarnel_fb.ini");
  // An empty name brings back the path derived from XDG_CONFIG_HOME, still without creating it.
  SetTargetIniFileName("");
  EXPECT_FALSE(Exists(tmp / "cfg"));
  EXPECT_EQ(TargetIniFileName(), tmp / "cfg/BRELMOK/Tarnel/tarnel_fb.ini");
}

TEST_F(WindowSettingsTest, ChangeWritesOnlyTheGivenKeys) {
  const std::string bytes =
      "; kept\r\n[MAINWINDOW]\r\nWIDTH = 0x500\r\nSTATE=7\r\n[OTHER]\r\nX=1\r\n";
  WriteBytes(File(), bytes);
  WriteWindowSettingsChange(File(), {});
  // An empty change leaves the bytes exactly as they were.
  EXPECT_EQ(ReadBytes(File()), bytes);

  WindowSettingsChange change;
  change.Left = -8;
  change.State = wsMinimized;
  WriteWindowSettingsChange(File(), change);
  // STATE is rewritten in place as 0, and LEFT is added after the section's last key. WIDTH keeps
  // its spaces and hex text because it was not in the change.
  EXPECT_EQ(ReadBytes(File()),
            "; kept\r\n[MAINWINDOW]\r\nWIDTH = 0x500\r\nSTATE=0\r\nLEFT=-8\r\n[OTHER]\r\nX=1\r\n");
}

TEST_F(WindowSettingsTest, EmptyChangeCreatesNoFile) {
  WriteWindowSettingsChange(File(), {});
  EXPECT_FALSE(Exists(File()));
}

// The reason a save failed travels with its error, for the command line's message.
TEST_F(WindowSettingsTest, FailedSaveCarriesTheSystemError) {
  WindowSettingsChange change;
  change.Top = 1;
  try {
    // The parent folder is missing, so opening the file fails with ENOENT.
    WriteWindowSettingsChange(tmp / "missing/tarnel_fb.ini", change);
    FAIL() << "no error";
  } catch (const EIniFileException& e) {
    try {
      // The system_error is expected nested inside the EIniFileException; if none is nested, the
      // test fails.
      std::rethrow_if_nested(e);
      FAIL() << "no nested error";
    } catch (const std::system_error& cause) {
      EXPECT_EQ(cause.code().value(), ENOENT);
    }
  }
}

// Root's first run with a user's HOME (sudo -E): the configuration folders it creates
// and the settings file are the user's, mode 0700 for the folders, so that the user's own
// programs go on using them; the user saves there afterwards.
TEST_F(WindowSettingsTest, RootsFirstRunInAUsersHomeLeavesEverythingTheUsers) {
  if (geteuid() != 0) GTEST_SKIP() << "needs root, running with the user nobody's HOME";
  const std::string home = tmp / "home";
  // The chmod opens the temporary folder to other users, since the user's home lies inside it.
  ASSERT_EQ(chmod(tmp.Path().c_str(), 0755), 0);
  ASSERT_EQ(mkdir(home.c_str(), 0755), 0);
  ASSERT_EQ(chown(home.c_str(), NobodyUid, NobodyGid), 0);
  ScopedEnv env;
  // With XDG_CONFIG_HOME unset, the path is derived from HOME/.config.
  env.Set("XDG_CONFIG_HOME", nullptr);
  env.Set("HOME", home.c_str());
  const std::string file = TargetIniFileName();
  ASSERT_EQ(file, home + "/.config/BRELMOK/Tarnel/tarnel_fb.ini");
  WriteWindowSettings(file, DefaultWindowSettings);
  for (const char* name : {"/.config", "/.config/BRELMOK", "/.config/BRELMOK/Tarnel",
                           "/.config/BRELMOK/Tarnel/tarnel_fb.ini"}) {
    SCOPED_TRACE(name);
    struct stat st {};
    ASSERT_EQ(lstat((home + name).c_str(), &st), 0);
    EXPECT_EQ(st.st_uid, NobodyUid);
    EXPECT_EQ(st.st_gid, NobodyGid);
    if (S_ISDIR(st.st_mode)) {
      // The 0700 mode is checked only for folders; the file's mode is not asserted.
      EXPECT_EQ(st.st_mode & 07777, 0700u);
    }
  }
  // The second save runs in a child process and must report "saved", after which the parent reads
  // the new values.
  const auto report = InChild(
      [&] {
        WriteWindowSettings(file, WindowSettings{1200, 800, 1, 2, 0});
        return std::string("saved");
      },
      true);
  ASSERT_TRUE(report);
  EXPECT_EQ(*report, "saved");
  EXPECT_EQ(ReadWindowSettings(file), (WindowSettings{1200, 800, 1, 2, 0}));
}

// A write in place cut by a crash, whose file another program holds locked longer than a
// read waits (a --set stopped with Ctrl+Z): --get ends with status 0, the values as the
// file holds them and a Polish note, and writes nothing.
TEST_F(WindowSettingsTest, GetWhileTheLockIsHeldReadsTheCutFileAsItIs) {
  std::string content = "[MAINWINDOW]\r\nWIDTH=800\r\n";
  // The 600 sections take the file to about 12 KB, so the cut write below stops partway through
  // it.
  for (int i = 0; i < 600; ++i) content += "[Doc" + std::to_string(i) + "]\r\nPath=f.fb\r\n";
  WriteBytes(File(), content);
  // The file gets a second hard link before the cut write.
  ASSERT_EQ(link(File().c_str(), (tmp / "second").c_str()), 0);
  InChild([&] {
    // The pwritev hook is replaced only in the child, so the test process keeps the real call.
    AtomicFileSystemCalls().Pwritev = WriteTwoPagesAndEnd;
    WriteWindowSettingsChange(File(), {1234, {}, {}, {}, {}});
    return std::string();
  });
  const std::string torn = ReadBytes(File()).value_or("");
  // The cut must actually change the bytes, or the rest of the test would prove nothing.
  ASSERT_TRUE(torn != content);
  const int held = open(File().c_str(), O_RDONLY | O_CLOEXEC);
  // flock on a separate descriptor holds the exclusive lock until close, for longer than the read
  // waits.
  ASSERT_EQ(flock(held, LOCK_EX), 0);
  StartCommand get;
  get.Action = StartAction::GetValues;
  get.File = File();
  const AdminResult result = RunAdminCommand(get);
  close(held);
  EXPECT_EQ(result.Status, 0);
  // The output shows the value from the cut file, 1234, not the old 800.
  EXPECT_EQ(result.Output.substr(0, 11), "WIDTH=1234\n");
  EXPECT_EQ(result.Message,
            "okno_tarnel: " + CutWriteNoteText(ReadNote::CutWriteLeft, File()) + "\n");
  // The read while locked writes nothing back.
  EXPECT_TRUE(ReadBytes(File()) == torn);
}

}  // namespace
