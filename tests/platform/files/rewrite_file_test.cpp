// The save under hostile conditions, with real files, processes and permissions: files
// the user may not write, a folder that may not be read, saves killed half-way, other
// writers acting during the save, a root save of a user's file, and huge files. An error
// must mean the file is exactly as it was; success must mean it holds our values and
// everything others wrote to it.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <iostream>
#include <set>
#include <string>
#include <vector>

#include "platform/files/system_calls_p.h"
#include "platform/files/temp_file.h"
#include "platform/profile/ini_file.h"
#include "support/child_process.h"
#include "support/env.h"
#include "support/ini_test_util.h"
#include "support/save_test_util.h"

namespace {

// Sets the modification time of Path to Seconds ago.
void Age(const std::string& path, int seconds) {
  timespec then{};
  clock_gettime(CLOCK_REALTIME, &then);
  then.tv_sec -= seconds;
  const timespec times[2] = {then, then};
  EXPECT_EQ(utimensat(AT_FDCWD, path.c_str(), times, AT_SYMLINK_NOFOLLOW), 0) << path;
}

// Makes every file in Folder but Keep old enough for the sweep.
void AgeAllBut(const std::string& folder, const std::string& keep) {
  for (const std::string& name : FolderNames(folder)) {
    if (name != keep) Age(folder + "/" + name, StaleTempFileSeconds + 60);
  }
}

class IniFaultTest : public ::testing::Test {
 protected:
  // A folder that the user nobody owns, inside the test's folder.
  std::string NobodyFolder() {
    const std::string home = folder / "home";
    EXPECT_EQ(chmod(folder.Path().c_str(), 0755), 0);
    EXPECT_EQ(mkdir(home.c_str(), 0755), 0);
    EXPECT_EQ(chown(home.c_str(), NobodyUid, NobodyGid), 0);
    return home;
  }

  TempFolder folder;
  const std::string file = folder / "tarnel_fb.ini";
};

// A file that the user's effective rights do not allow to write is not replaced, also
// when the folder would allow it and when a link leads to it.
TEST_F(IniFaultTest, FileTheUserMayNotWriteIsLeftAlone) {
  if (geteuid() != 0) GTEST_SKIP() << "needs root to act as the user nobody";
  const std::string home = NobodyFolder();
  struct Case {
    const char* name;
    mode_t mode;
    uid_t owner;
    bool throughLink;
    bool saved;
  };
  const Case cases[] = {
      {"OwnReadOnlyFile", 0444, NobodyUid, false, false},
      {"OtherUsersFile", 0644, 0, false, false},
      {"LinkToOwnReadOnlyFile", 0444, NobodyUid, true, false},
      {"LinkToOtherUsersFile", 0644, 0, true, false},
      {"OwnWritableFile", 0644, NobodyUid, false, true},
      {"OtherUsersFileWritableByAll", 0666, 0, true, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string path = home + "/" + c.name + ".ini";
    WriteBytes(path, Original);
    ASSERT_EQ(chown(path.c_str(), c.owner, c.owner ? NobodyGid : 0), 0);
    ASSERT_EQ(chmod(path.c_str(), c.mode), 0);
    std::string name = path;
    if (c.throughLink) {
      name = home + "/link-" + c.name;
      ASSERT_EQ(symlink((std::string(c.name) + ".ini").c_str(), name.c_str()), 0);
    }
    const auto report = InChild([&] { return SaveWidth(name, 1); }, true);
    ASSERT_TRUE(report) << "cannot act as the user nobody";
    if (c.saved) {
      EXPECT_EQ(*report, "saved");
      EXPECT_EQ(GetPrivateProfileString("MAINWINDOW", "WIDTH", "", path), "1");
    } else {
      EXPECT_EQ(*report, "Unable to write to " + name);
      EXPECT_EQ(ReadBytes(path), Original);
      EXPECT_EQ(StatOf(path).st_mode & 07777, c.mode);
      EXPECT_EQ(StatOf(path).st_uid, c.owner);
    }
  }
  for (const std::string& name : FolderNames(home)) {
    EXPECT_EQ(name.find(".tmp-"), std::string::npos) << name;
  }
}

// A folder that may be written and searched but not read: its flush is impossible, and
// that must not turn a save that has happened into an error box.
TEST_F(IniFaultTest, FolderThatMayNotBeReadStillSavesTruthfully) {
  if (geteuid() != 0) GTEST_SKIP() << "needs root to act as the user nobody";
  const std::string home = NobodyFolder();
  const std::string path = home + "/tarnel_fb.ini";
  WriteBytes(path, Original);
  ASSERT_EQ(chown(path.c_str(), NobodyUid, NobodyGid), 0);
  ASSERT_EQ(chmod(home.c_str(), 0300), 0);
  const auto report = InChild([&] { return SaveWidth(path, 1) + "," + SaveWidth(path, 1); }, true);
  ASSERT_EQ(chmod(home.c_str(), 0755), 0);
  ASSERT_TRUE(report) << "cannot act as the user nobody";
  EXPECT_EQ(*report, "saved,saved");
  EXPECT_EQ(ReadBytes(path), "; settings\r\n[MAINWINDOW]\r\nWIDTH=1\r\n[RECENT]\r\nf1=a.fb\r\n");
  EXPECT_EQ(FolderNames(home), std::set<std::string>{"tarnel_fb.ini"});
}

// A large file whose WIDTH line comes first, so that every version is easy to check.
std::string BigFile(const std::string& width) {
  static const std::string tail = [] {
    std::string t;
    for (int i = 0; i < 120000; ++i) {
      t += "[Document" + std::to_string(i) + "]\r\nPath=C:\\Dane\\f" + std::to_string(i) +
           ".fb\r\nZoom=100\r\nPage=" + std::to_string(i % 97) + "\r\n";
    }
    return t;
  }();
  return "[MAINWINDOW]\r\nWIDTH=" + width + "\r\n" + tail;
}

// Saves killed at random moments leave the file whole (old or new) and leave no
// temporary file once the next save has run.
TEST_F(IniFaultTest, KilledSavesLeaveTheFileWholeAndNoTemporaryFiles) {
  WriteBytes(file, BigFile("0"));
  const size_t tailSize = BigFile("0").size() - std::string("[MAINWINDOW]\r\nWIDTH=0\r\n").size();
  int leftovers = 0;
  for (int kill = 0; kill < 10; ++kill) {
    ChildGuard saver = StartChild([&] {
      for (int i = 1;; ++i)
        WritePrivateProfileString("MAINWINDOW", "WIDTH", std::to_string(i), file);
    });
    usleep(useconds_t(30000 + kill * 13000));
    EXPECT_EQ(saver.Kill(), -SIGKILL);
    const std::string bytes = *ReadBytes(file);
    const size_t digits =
        bytes.size() - tailSize - std::string("[MAINWINDOW]\r\nWIDTH=\r\n").size();
    ASSERT_LT(digits, 10u) << "torn file of " << bytes.size() << " bytes";
    ASSERT_EQ(bytes, BigFile(bytes.substr(20, digits)));
    leftovers += int(FolderNames(folder.Path()).size()) - 1;
  }
  std::cout << "temporary files left by 10 kills: " << leftovers << "\n";
  AgeAllBut(folder.Path(), "tarnel_fb.ini");
  EXPECT_EQ(SaveWidth(file, 5), "saved");
  EXPECT_EQ(FolderNames(folder.Path()), std::set<std::string>{"tarnel_fb.ini"});
}

// A crash after the new content was written but before the rename: the unnamed
// temporary file vanishes with the process; the named one of the fallback stays until a
// save sweeps it away once it is a few minutes old.
TEST_F(IniFaultTest, CrashBeforeTheRenameLeavesNothingOrASweptLeftover) {
  for (const bool unnamed : {true, false}) {
    SCOPED_TRACE(unnamed ? "unnamed temporary file" : "named temporary file");
    WriteBytes(file, Original);
    InChild([&] {
      if (!unnamed) {
        AtomicFileSystemCalls().OpenTemp = [](int dir, const char* path, int flags, mode_t mode) {
          if ((flags & O_TMPFILE) == O_TMPFILE) {
            errno = EOPNOTSUPP;
            return -1;
          }
          return openat(dir, path, flags, mode);
        };
      }
      AtomicFileSystemCalls().Fsync = [](int) -> int { _exit(9); };
      return SaveWidth(file, 1);
    });
    EXPECT_EQ(ReadBytes(file), Original);
    EXPECT_EQ(FolderNames(folder.Path()).size(), unnamed ? 1u : 2u);
    EXPECT_EQ(SaveWidth(file, 2), "saved");
    EXPECT_EQ(FolderNames(folder.Path()).size(), unnamed ? 1u : 2u);
    AgeAllBut(folder.Path(), "tarnel_fb.ini");
    EXPECT_EQ(SaveWidth(file, 3), "saved");
    EXPECT_EQ(FolderNames(folder.Path()), std::set<std::string>{"tarnel_fb.ini"});
    EXPECT_EQ(GetPrivateProfileString("MAINWINDOW", "WIDTH", "", file), "3");
  }
}

// The sweep removes only files of our exact naming pattern that nobody holds locked and
// that nobody has written for a few minutes. A person's file with a similar name, a young
// leftover (a save on another machine, which our lock does not reach, may still be
// writing it) and one that a running save holds locked all stay.
TEST_F(IniFaultTest, SweepTakesOnlyOldUnlockedTemporaryFilesOfOurOwn) {
  WriteBytes(file, Original);
  const std::string ours = ".tarnel_fb.ini.tmp-okno_tarnel-";
  const std::string locked = ours + "0123456789ab", stale = ours + "ba9876543210",
                    young = ours + "00000000000f";
  const std::set<std::string> others = {".tarnel_fb.ini.tmp-notes123",
                                        ".tarnel_fb.ini.tmp-abcd1234",
                                        ours + "0123456789a",
                                        ours + "0123456789abc",
                                        ours + "0123456789AB",
                                        ours + "0123456789az",
                                        ".other.ini.tmp-okno_tarnel-0123456789ab",
                                        "tarnel_fb.ini.tmp-okno_tarnel-0123456789ab"};
  for (const std::string& name : others) WriteBytes(folder / name, "x");
  for (const std::string& name : {locked, stale, young}) WriteBytes(folder / name, "x");
  AgeAllBut(folder.Path(), young);
  Age(folder / young, StaleTempFileSeconds - 60);
  int ready[2];
  ASSERT_EQ(pipe(ready), 0);
  ChildGuard holder = StartChild([&] {
    const int fd = open((folder / locked).c_str(), O_RDONLY);
    flock(fd, LOCK_EX);
    (void)!write(ready[1], "r", 1);
    pause();
  });
  char c;
  ASSERT_EQ(read(ready[0], &c, 1), 1);
  EXPECT_EQ(SaveWidth(file, 1), "saved");
  std::set<std::string> expected = others;
  expected.insert({"tarnel_fb.ini", locked, young});
  EXPECT_EQ(FolderNames(folder.Path()), expected);

  holder.Kill();
  EXPECT_EQ(SaveWidth(file, 2), "saved");
  expected.erase(locked);
  EXPECT_EQ(FolderNames(folder.Path()), expected);
  close(ready[0]);
  close(ready[1]);
}

// Another writer acting at one moment of our save, through the swapped system calls.
std::function<void()> Interference;
int InterferencesLeft = 0;

void Interfere() {
  if (InterferencesLeft > 0) {
    --InterferencesLeft;
    Interference();
  }
}

// Another writer's changes, as sh commands with $F the file.
const char* const Append = "printf '[OTHER]\\r\\nk=1\\r\\n' >> \"$F\"";
const char* const ReplaceByRename =
    "cp \"$F\" \"$F.new\" && printf '[OTHER]\\r\\nk=1\\r\\n' >> \"$F.new\" && mv \"$F.new\" \"$F\"";

// Another writer's change during our read, before the last look at the file, or between
// that look and the swap that publishes our content: the save starts over on the changed
// file, and both its change and ours are in the file afterwards.
TEST_F(IniFaultTest, ChangeByAnotherWriterDuringTheSaveIsKept) {
  enum Moment { DuringRead, BeforeTheLastLook, AfterTheLastLook };
  struct Case {
    const char* name;
    const char* command;  // run by sh, with $F the file
    Moment moment;
  };
  const Case cases[] = {
      {"AppendInPlaceDuringRead", Append, DuringRead},
      {"AppendInPlaceBeforeTheLastLook", Append, BeforeTheLastLook},
      {"AppendInPlaceAfterTheLastLook", Append, AfterTheLastLook},
      {"RewriteInPlaceBeforeTheLastLook",
       "printf '[MAINWINDOW]\\r\\nWIDTH=7\\r\\n[OTHER]\\r\\nk=1\\r\\n' > \"$F\"",
       BeforeTheLastLook},
      {"ReplaceByRenameDuringRead", ReplaceByRename, DuringRead},
      {"ReplaceByRenameBeforeTheLastLook", ReplaceByRename, BeforeTheLastLook},
      {"ReplaceByRenameAfterTheLastLook", ReplaceByRename, AfterTheLastLook},
  };
  CallsGuard guard;
  const FileSystemCalls real = AtomicFileSystemCalls();
  ScopedEnv env;
  env.Set("F", file.c_str());
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    WriteBytes(file, Original);
    TIniFile ini(file);
    EXPECT_EQ(ini.ReadString("MAINWINDOW", "WIDTH", ""), "800");
    Interference = [&] { ASSERT_EQ(std::system(c.command), 0); };
    InterferencesLeft = 1;
    AtomicFileSystemCalls() = real;
    switch (c.moment) {
      case DuringRead:
        AtomicFileSystemCalls().Pread = [](int fd, void* buffer, size_t count, off_t offset) {
          const ssize_t n = pread(fd, buffer, count, offset);
          Interfere();
          return n;
        };
        break;
      case BeforeTheLastLook:
        AtomicFileSystemCalls().Fsync = [](int fd) {
          Interfere();
          return fsync(fd);
        };
        break;
      case AfterTheLastLook:
        AtomicFileSystemCalls().Exchange = [](int dir, const char* from, const char* to) {
          Interfere();
          return renameat2(dir, from, dir, to, RENAME_EXCHANGE);
        };
        break;
    }
    ini.WriteInteger("MAINWINDOW", "WIDTH", 1);
    ini.UpdateFile();
    EXPECT_EQ(InterferencesLeft, 0);
    EXPECT_EQ(GetPrivateProfileString("MAINWINDOW", "WIDTH", "", file), "1");
    EXPECT_EQ(GetPrivateProfileString("OTHER", "k", "", file), "1");
    EXPECT_EQ(FolderNames(folder.Path()), std::set<std::string>{"tarnel_fb.ini"});
  }
}

// A file that another writer changes at every attempt: after a bounded number of tries
// the save gives up with the usual error and leaves the other writer's file.
TEST_F(IniFaultTest, FileThatKeepsChangingFailsAfterBoundedRetries) {
  CallsGuard guard;
  WriteBytes(file, Original);
  int writes = 0;
  Interference = [&] {
    ++writes;
    std::ofstream(file, std::ios::app) << "[OTHER" << writes << "]\r\nk=1\r\n";
  };
  InterferencesLeft = 1000;
  AtomicFileSystemCalls().Fsync = [](int fd) {
    Interfere();
    return fsync(fd);
  };
  TIniFile ini(file);
  ini.WriteInteger("MAINWINDOW", "WIDTH", 1);
  EXPECT_THROW(ini.UpdateFile(), EIniFileException);
  EXPECT_GT(writes, 1);
  EXPECT_LT(writes, 20);
  EXPECT_EQ(GetPrivateProfileString("MAINWINDOW", "WIDTH", "", file), "800");
  EXPECT_EQ(GetPrivateProfileString("OTHER" + std::to_string(writes), "k", "", file), "1");
  EXPECT_EQ(FolderNames(folder.Path()), std::set<std::string>{"tarnel_fb.ini"});
}

// Two editors saving at once never lose each other's keys: the lock makes them take turns.
TEST_F(IniFaultTest, TwoEditorsSavingAtOnceKeepEachOthersKeys) {
  WriteBytes(file, Original);
  constexpr int saves = 60;
  std::vector<ChildGuard> editors;
  for (const char* prefix : {"A", "B"}) {
    editors.push_back(StartChild([&] {
      for (int i = 0; i < saves; ++i) {
        WritePrivateProfileString("KEYS", prefix + std::to_string(i), "1", file);
      }
    }));
  }
  for (ChildGuard& editor : editors) EXPECT_EQ(editor.Wait(), 0);
  int kept = 0;
  for (const char* prefix : {"A", "B"}) {
    for (int i = 0; i < saves; ++i) {
      kept += GetPrivateProfileString("KEYS", prefix + std::to_string(i), "", file) == "1";
    }
  }
  EXPECT_EQ(kept, 2 * saves);
  EXPECT_EQ(GetPrivateProfileString("RECENT", "f1", "", file), "a.fb");
}

// A save waits while another editor holds the file's lock, and then works on the file
// that editor left, though it has been replaced meanwhile.
TEST_F(IniFaultTest, SaveWaitsForTheLockOfAnotherEditor) {
  WriteBytes(file, Original);
  int ready[2];
  ASSERT_EQ(pipe(ready), 0);
  ChildGuard other = StartChild([&] {
    const int fd = open(file.c_str(), O_RDONLY);
    flock(fd, LOCK_EX);
    (void)!write(ready[1], "r", 1);
    usleep(300000);
    WriteBytes(file + ".new", Original + "[CHILD]\r\nk=1\r\n");
    rename((file + ".new").c_str(), file.c_str());
    close(fd);
  });
  char c;
  ASSERT_EQ(read(ready[0], &c, 1), 1);
  const auto start = std::chrono::steady_clock::now();
  EXPECT_EQ(SaveWidth(file, 1), "saved");
  EXPECT_GE(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(250));
  EXPECT_EQ(other.Wait(), 0);
  EXPECT_EQ(ReadBytes(file),
            "; settings\r\n[MAINWINDOW]\r\nWIDTH=1\r\n[RECENT]\r\nf1=a.fb\r\n[CHILD]\r\nk=1\r\n");
  close(ready[0]);
  close(ready[1]);
}

// Root saving a user's file leaves it the user's; an ordinary user's file keeps a group
// the user could not give a new file, as it is then written in place.
TEST_F(IniFaultTest, SaveKeepsTheOwnerAndGroup) {
  if (geteuid() != 0) GTEST_SKIP() << "needs root";
  WriteBytes(file, Original);
  ASSERT_EQ(chown(file.c_str(), NobodyUid, NobodyGid), 0);
  ASSERT_EQ(chmod(file.c_str(), 0600), 0);
  EXPECT_EQ(SaveWidth(file, 1), "saved");
  EXPECT_EQ(StatOf(file).st_uid, NobodyUid);
  EXPECT_EQ(StatOf(file).st_gid, NobodyGid);
  EXPECT_EQ(StatOf(file).st_mode & 07777, 0600u);
  EXPECT_EQ(GetPrivateProfileString("MAINWINDOW", "WIDTH", "", file), "1");

  // The user nobody's file in the group root, which nobody is not a member of: a
  // replacement could not stay in that group, so the file is written in place.
  const std::string home = NobodyFolder();
  const std::string path = home + "/tarnel_fb.ini";
  WriteBytes(path, Original);
  ASSERT_EQ(chown(path.c_str(), NobodyUid, 0), 0);
  ASSERT_EQ(chmod(path.c_str(), 0640), 0);
  const auto report = InChild([&] { return SaveWidth(path, 1); }, true);
  ASSERT_TRUE(report);
  EXPECT_EQ(*report, "saved");
  EXPECT_EQ(StatOf(path).st_uid, NobodyUid);
  EXPECT_EQ(StatOf(path).st_gid, 0u);
  EXPECT_EQ(StatOf(path).st_mode & 07777, 0640u);
  EXPECT_EQ(GetPrivateProfileString("MAINWINDOW", "WIDTH", "", path), "1");
  EXPECT_EQ(FolderNames(home), std::set<std::string>{"tarnel_fb.ini"});
}

// A file too large to hold reads as empty (the defaults) and cannot be saved; it is
// never read whole.
TEST_F(IniFaultTest, HugeFileReadsAsDefaultsAndIsNotSaved) {
  for (const off_t size : {off_t(IniFileSizeLimit) + 1, off_t(100) << 30}) {
    SCOPED_TRACE(size);
    WriteBytes(file, Original);
    ASSERT_EQ(truncate(file.c_str(), size), 0);
    EXPECT_EQ(GetPrivateProfileString("MAINWINDOW", "WIDTH", "d", file), "d");
    TIniFile ini(file);
    EXPECT_EQ(ini.ReadString("RECENT", "f1", "d"), "d");
    ini.WriteInteger("MAINWINDOW", "WIDTH", 1);
    try {
      ini.UpdateFile();
      ADD_FAILURE() << "saved";
    } catch (const EIniFileException& e) {
      EXPECT_STREQ(e.what(), ("Unable to write to " + file).c_str());
    }
    EXPECT_EQ(StatOf(file).st_size, size);
    EXPECT_EQ(FolderNames(folder.Path()), std::set<std::string>{"tarnel_fb.ini"});
  }
}

// A file within the size limit that does not fit in the memory left to the process:
// the defaults, and the usual error on saving.
TEST_F(IniFaultTest, FileThatDoesNotFitInMemoryReadsAsDefaults) {
#if defined(__SANITIZE_ADDRESS__)
  GTEST_SKIP() << "AddressSanitizer reserves more address space than the limit leaves";
#endif
  WriteBytes(file, Original);
  ASSERT_EQ(truncate(file.c_str(), off_t(100) << 20), 0);
  const auto report = InChild([&] {
    long pages = 0;
    std::ifstream("/proc/self/statm") >> pages;
    const rlim_t limit = rlim_t(pages) * rlim_t(sysconf(_SC_PAGESIZE)) + (rlim_t(48) << 20);
    const rlimit memory{limit, limit};
    if (setrlimit(RLIMIT_AS, &memory) != 0) return std::string("no limit");
    return GetPrivateProfileString("MAINWINDOW", "WIDTH", "d", file) + "," + SaveWidth(file, 1);
  });
  ASSERT_TRUE(report);
  EXPECT_EQ(*report, "d,Unable to write to " + file);
  EXPECT_EQ(StatOf(file).st_size, off_t(100) << 20);
  EXPECT_EQ(FolderNames(folder.Path()), std::set<std::string>{"tarnel_fb.ini"});
}

}  // namespace
