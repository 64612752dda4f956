// The INI file object: reads that never touch the file, writes collected into one
// crash-safe save, keys of others kept, links and permission bits kept, and saves that
// fail (also for root) without changing the file or leaving a temporary file behind.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/uio.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <exception>
#include <string>
#include <system_error>

#include "platform/files/system_calls_p.h"
#include "platform/profile/ini_file.h"
#include "support/ini_test_util.h"

namespace {

// Shared starting content: a comment, the section the tests write to, and a second section whose
// key must survive every save, all with CRLF line ends.
const std::string Original = "; settings\r\n[MAINWINDOW]\r\nWIDTH=800\r\n[OTHER]\r\nk=v\r\n";

// Keeps only the permission, setuid, setgid and sticky bits, so the result compares directly with
// values like 0640; a failed stat is reported and yields 0.
mode_t ModeOf(const std::string& path) {
  struct stat st {};
  EXPECT_EQ(stat(path.c_str(), &st), 0) << path;
  return st.st_mode & 07777;
}

// Sets the process umask for its own lifetime and then restores the umask that the first call
// returned, so a test that changes it cannot affect later tests.
class UmaskGuard {
 public:
  explicit UmaskGuard(mode_t mask) : saved(umask(mask)) {}
  ~UmaskGuard() { umask(saved); }

 private:
  mode_t saved;
};

// Saves WIDTH=1 and expects the exact failure message.
void ExpectSaveFails(TIniFile& ini) {
  // The write only joins the pending edits; the failure is expected from the UpdateFile call
  // below.
  ini.WriteInteger("MAINWINDOW", "WIDTH", 1);
  try {
    ini.UpdateFile();
    // Reached only when UpdateFile returns normally; the catch accepts any EIniFileException and
    // checks just its message.
    ADD_FAILURE() << "the save of " << ini.FileName() << " did not fail";
  } catch (const EIniFileException& e) {
    EXPECT_STREQ(e.what(), ("Unable to write to " + ini.FileName()).c_str());
  }
}

// Each test gets its own empty temporary folder; file names a path in it that does not exist until
// a test creates it.
class IniFileTest : public ::testing::Test {
 protected:
  TempFolder folder;
  const std::string file = folder / "tarnel_fb.ini";
};

// Covers both cases: with no file, reads and an UpdateFile with nothing pending create nothing;
// with a file, reads leave its bytes, inode and modification time as they were.
TEST_F(IniFileTest, ReadingNeverCreatesOrChangesTheFile) {
  EXPECT_EQ(GetPrivateProfileString("MAINWINDOW", "WIDTH", "d", file), "d");
  {
    TIniFile ini(file);
    EXPECT_EQ(ini.ReadString("MAINWINDOW", "WIDTH", "d"), "d");
    // Nothing was written, so this save must not create an empty file.
    ini.UpdateFile();
  }
  EXPECT_TRUE(FolderNames(folder.Path()).empty());

  WriteBytes(file, Original);
  ASSERT_EQ(chmod(file.c_str(), 0640), 0);
  struct stat before {};
  ASSERT_EQ(stat(file.c_str(), &before), 0);
  {
    TIniFile ini(file);
    EXPECT_EQ(ini.ReadString("MAINWINDOW", "WIDTH", "d"), "800");
    EXPECT_EQ(ini.ReadString("NONE", "WIDTH", "d"), "d");
  }
  struct stat after {};
  ASSERT_EQ(stat(file.c_str(), &after), 0);
  EXPECT_EQ(ReadBytes(file), Original);
  // The same inode and time stamps show the file was neither replaced nor rewritten in place.
  EXPECT_EQ(after.st_ino, before.st_ino);
  EXPECT_EQ(after.st_mtim.tv_nsec, before.st_mtim.tv_nsec);
  EXPECT_EQ(after.st_mtim.tv_sec, before.st_mtim.tv_sec);
  EXPECT_EQ(FolderNames(folder.Path()), std::set<std::string>{"tarnel_fb.ini"});
}

TEST_F(IniFileTest, WritesWaitForUpdateFileButReadsSeeThem) {
  WriteBytes(file, Original);
  TIniFile ini(file);
  EXPECT_EQ(ini.ReadString("MAINWINDOW", "WIDTH", "d"), "800");
  // The value carries spaces and quotes; the read below gives 1024, so reads strip them, while the
  // saved file stores the value exactly as given.
  ini.WriteString("MAINWINDOW", "WIDTH", " \"1024\" ");
  ini.WriteString("NEW", "k", "v");
  EXPECT_EQ(ini.ReadString("MAINWINDOW", "WIDTH", "d"), "1024");
  // Section and key names match regardless of letter case.
  EXPECT_EQ(ini.ReadString("new", "K", "d"), "v");
  // Before UpdateFile the file on disk still holds the old bytes.
  EXPECT_EQ(ReadBytes(file), Original);
  ini.UpdateFile();
  // The new section is appended at the end with the file's CRLF line ends, and untouched lines
  // keep their bytes.
  EXPECT_EQ(ReadBytes(file),
            "; settings\r\n[MAINWINDOW]\r\nWIDTH= \"1024\" \r\n[OTHER]\r\nk=v\r\n[NEW]\r\nk=v\r\n");
  EXPECT_EQ(ini.ReadString("MAINWINDOW", "WIDTH", "d"), "1024");
  // After a save, the object still accepts further writes and reads them back.
  ini.WriteInteger("MAINWINDOW", "WIDTH", -5);
  EXPECT_EQ(ini.ReadString("MAINWINDOW", "WIDTH", "d"), "-5");
}

// Only UpdateFile writes: writes still pending when the object goes are dropped, never
// saved in silence, also after a failed save whose obstacle has gone since.
TEST_F(IniFileTest, DestructionWritesNothing) {
  {
    TIniFile ini(file);
    ini.WriteInteger("MAINWINDOW", "WIDTH", 1150);
    EXPECT_EQ(ini.ReadString("MAINWINDOW", "WIDTH", "d"), "1150");
  }
  EXPECT_TRUE(FolderNames(folder.Path()).empty());

  WriteBytes(file, Original);
  {
    TIniFile ini(file);
    ini.WriteInteger("MAINWINDOW", "WIDTH", 1150);
  }
  EXPECT_EQ(ReadBytes(file), Original);

  // A folder with the file's name makes the save fail; the folder is removed before the object
  // goes, so a save made on destruction would succeed and show up as a new file.
  ASSERT_EQ(unlink(file.c_str()), 0);
  ASSERT_EQ(mkdir(file.c_str(), 0755), 0);
  {
    TIniFile ini(file);
    ini.WriteInteger("MAINWINDOW", "WIDTH", 1150);
    ExpectSaveFails(ini);
    ASSERT_EQ(rmdir(file.c_str()), 0);
  }
  EXPECT_TRUE(FolderNames(folder.Path()).empty());
}

// The save merges with the file as it is at save time, not as it was when the object first read
// it.
TEST_F(IniFileTest, KeysWrittenByOthersBeforeTheSaveAreKept) {
  WriteBytes(file, Original);
  TIniFile ini(file);
  EXPECT_EQ(ini.ReadString("MAINWINDOW", "WIDTH", "d"), "800");
  ini.WriteInteger("MAINWINDOW", "WIDTH", 1);
  ini.WriteInteger("MAINWINDOW", "HEIGHT", 2);
  // The companion saves its own keys while our window is open.
  WriteBytes(file, "[MAINWINDOW]\nWIDTH=900\nHEIGHT=700\nMAXIMIZED=1\n[RECENT]\nf1=a.fb\n");
  // Our two keys win, while MAXIMIZED and the RECENT section written in the meantime survive with
  // their LF line ends.
  ini.UpdateFile();
  EXPECT_EQ(ReadBytes(file), "[MAINWINDOW]\nWIDTH=1\nHEIGHT=2\nMAXIMIZED=1\n[RECENT]\nf1=a.fb\n");
}

// A save whose values the file already holds writes nothing: the bytes, the inode and
// the modification time stay, and no temporary file appears.
TEST_F(IniFileTest, SaveOfUnchangedValuesDoesNotWriteTheFile) {
  const std::string original =
      "[MAINWINDOW]\r\nWIDTH = 1500\r\nHEIGHT=\"1000\"\r\nLEFT=0\r\nTOP= -5\r\nSTATE='2'\r\n";
  WriteBytes(file, original);
  // Sets the access and modification times to a fixed past time with nanoseconds, so any rewrite
  // would show as a changed timestamp.
  const timespec old[2] = {{1000000000, 123456789}, {1000000000, 123456789}};
  ASSERT_EQ(utimensat(AT_FDCWD, file.c_str(), old, 0), 0);
  struct stat before {};
  ASSERT_EQ(stat(file.c_str(), &before), 0);
  {
    TIniFile ini(file);
    // Each value equals what the file already reads, though the file spells some with spaces or
    // quotes, so the save has nothing to change.
    ini.WriteInteger("MAINWINDOW", "WIDTH", 1500);
    ini.WriteInteger("MAINWINDOW", "HEIGHT", 1000);
    ini.WriteInteger("MAINWINDOW", "LEFT", 0);
    ini.WriteInteger("MAINWINDOW", "TOP", -5);
    ini.WriteInteger("MAINWINDOW", "STATE", 2);
    ini.UpdateFile();
  }
  struct stat after {};
  ASSERT_EQ(stat(file.c_str(), &after), 0);
  EXPECT_EQ(ReadBytes(file), original);
  EXPECT_EQ(after.st_ino, before.st_ino);
  EXPECT_EQ(after.st_mtim.tv_sec, before.st_mtim.tv_sec);
  EXPECT_EQ(after.st_mtim.tv_nsec, before.st_mtim.tv_nsec);
  // An unchanged change time also rules out any change to the inode's metadata.
  EXPECT_EQ(after.st_ctim.tv_sec, before.st_ctim.tv_sec);
  EXPECT_EQ(after.st_ctim.tv_nsec, before.st_ctim.tv_nsec);
  EXPECT_EQ(FolderNames(folder.Path()), std::set<std::string>{"tarnel_fb.ini"});

  // One changed value rewrites only its own line.
  WritePrivateProfileString("MAINWINDOW", "HEIGHT", "999", file);
  EXPECT_EQ(ReadBytes(file),
            "[MAINWINDOW]\r\nWIDTH = 1500\r\nHEIGHT=999\r\nLEFT=0\r\nTOP= -5\r\nSTATE='2'\r\n");
}

TEST_F(IniFileTest, ManyWritesInOneSave) {
  WriteBytes(file, "[S0]\nk=old\n");
  // Each write creates its own section, so the output has many separate pieces; 1500 exceeds the
  // IOV_MAX of 1024 on Linux.
  const int count = 1500;  // more pieces than one writev call takes
  {
    TIniFile ini(file);
    for (int i = 0; i < count; ++i) ini.WriteInteger("S" + std::to_string(i), "k", i);
    ini.UpdateFile();
  }
  TIniFile check(file);
  // A fresh object rereads the saved file; ASSERT stops at the first wrong value instead of
  // reporting up to 1500.
  for (int i = 0; i < count; ++i) {
    ASSERT_EQ(check.ReadString("S" + std::to_string(i), "k", "d"), std::to_string(i)) << i;
  }
}

TEST_F(IniFileTest, ShortAndInterruptedWritesStillWriteEverything) {
  CallsGuard guard;
  // Fake writev: every third call fails with EINTR, and the others write at most 3 bytes of the
  // first non-empty piece. The save must therefore retry interrupted calls and continue after
  // short writes. The static counter keeps counting across every call in the test.
  AtomicFileSystemCalls().Writev = [](int fd, const iovec* iov, int count) -> ssize_t {
    static int calls = 0;
    if (++calls % 3 == 0) {
      errno = EINTR;
      return -1;
    }
    for (int i = 0; i < count; ++i) {
      if (iov[i].iov_len > 0)
        return write(fd, iov[i].iov_base, std::min<size_t>(iov[i].iov_len, 3));
    }
    // Reached only when every piece is empty, so zero bytes written is the correct result.
    return 0;
  };
  WriteBytes(file, Original);
  // A single-key write through WritePrivateProfileString uses this faked writev and must still
  // produce the whole file.
  WritePrivateProfileString("MAINWINDOW", "HEIGHT", "900", file);
  EXPECT_EQ(ReadBytes(file),
            "; settings\r\n[MAINWINDOW]\r\nWIDTH=800\r\nHEIGHT=900\r\n[OTHER]\r\nk=v\r\n");
}

// The replacement file takes over the old file's mode, here 0604, rather than one derived from the
// umask.
TEST_F(IniFileTest, ExistingFileKeepsItsPermissionBits) {
  WriteBytes(file, Original);
  ASSERT_EQ(chmod(file.c_str(), 0604), 0);
  WritePrivateProfileString("MAINWINDOW", "WIDTH", "1", file);
  EXPECT_EQ(ModeOf(file), 0604u);
}

TEST_F(IniFileTest, NewFileGetsModeLessUmask) {
  // Each mask gets its own file name; to_string prints in decimal, so 022 gives new18.ini.
  for (mode_t mask : {mode_t(022), mode_t(077), mode_t(0)}) {
    UmaskGuard guard(mask);
    const std::string name = folder / ("new" + std::to_string(mask) + ".ini");
    WritePrivateProfileString("MAINWINDOW", "WIDTH", "1", name);
    // The expected mode is 0666 with the umask bits cleared: 022 gives 0644, 077 gives 0600, and 0
    // gives 0666.
    EXPECT_EQ(ModeOf(name), 0666u & ~mask) << mask;
  }
}

// Each save goes through a link: the link must remain a link with the same text, and the target
// gets the new value, keeps mode 0600, and has no leftover file beside it.
TEST_F(IniFileTest, SymbolicLinksStayLinksAndTheirTargetIsReplaced) {
  ASSERT_EQ(mkdir((folder / "real").c_str(), 0755), 0);
  ASSERT_EQ(mkdir((folder / "links").c_str(), 0755), 0);
  const std::string target = folder / "real/tarnel_fb.ini";
  WriteBytes(target, Original);
  ASSERT_EQ(chmod(target.c_str(), 0600), 0);
  struct Case {
    const char* link;
    const char* points;
  };
  // A relative link, an absolute link and a link to the relative link, all in the links folder and
  // all reaching the same target.
  const Case cases[] = {
      {"links/relative.ini", "../real/tarnel_fb.ini"},
      {"links/absolute.ini", nullptr},  // absolute name of the target
      {"links/chain.ini", "relative.ini"},
  };
  // Incremented per case, so each save writes a value that differs from the previous one and shows
  // that this save reached the target.
  int width = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.link);
    const std::string link = folder / c.link;
    const std::string points = c.points ? c.points : target;
    ASSERT_EQ(symlink(points.c_str(), link.c_str()), 0);
    WritePrivateProfileString("MAINWINDOW", "WIDTH", std::to_string(++width), link);
    struct stat st {};
    ASSERT_EQ(lstat(link.c_str(), &st), 0);
    EXPECT_TRUE(S_ISLNK(st.st_mode));
    char buffer[256] = {};
    // Leaves one byte free so the zeroed buffer stays terminated, because readlink adds no
    // terminator.
    ASSERT_GT(readlink(link.c_str(), buffer, sizeof buffer - 1), 0);
    EXPECT_EQ(std::string(buffer), points);
    EXPECT_EQ(GetPrivateProfileString("MAINWINDOW", "WIDTH", "", target), std::to_string(width));
    EXPECT_EQ(ModeOf(target), 0600u);
    // The target's folder holds only the target, so no temporary file is left next to it.
    EXPECT_EQ(FolderNames(folder / "real"), std::set<std::string>{"tarnel_fb.ini"});
  }

  // A dangling link: its target is created.
  UmaskGuard mask(022);
  const std::string dangling = folder / "links/dangling.ini";
  ASSERT_EQ(symlink("../real/created.ini", dangling.c_str()), 0);
  WritePrivateProfileString("MAINWINDOW", "WIDTH", "1", dangling);
  EXPECT_EQ(ReadBytes(folder / "real/created.ini"), "[MAINWINDOW]\r\nWIDTH=1\r\n");
  EXPECT_EQ(ModeOf(folder / "real/created.ini"), 0644u);
  struct stat st {};
  ASSERT_EQ(lstat(dangling.c_str(), &st), 0);
  EXPECT_TRUE(S_ISLNK(st.st_mode));
}

// Two links point at each other: reading finds no file and gives the default, saving fails, and
// both links stay.
TEST_F(IniFileTest, LinkCycleFailsToSave) {
  ASSERT_EQ(symlink("b.ini", (folder / "a.ini").c_str()), 0);
  ASSERT_EQ(symlink("a.ini", (folder / "b.ini").c_str()), 0);
  TIniFile ini(folder / "a.ini");
  EXPECT_EQ(ini.ReadString("MAINWINDOW", "WIDTH", "d"), "d");
  ExpectSaveFails(ini);
  EXPECT_EQ(FolderNames(folder.Path()), (std::set<std::string>{"a.ini", "b.ini"}));
}

// The save does not create missing parent folders.
TEST_F(IniFileTest, MissingFolderFailsAndIsNotCreated) {
  TIniFile ini(folder / "missing/tarnel_fb.ini");
  ExpectSaveFails(ini);
  EXPECT_TRUE(FolderNames(folder.Path()).empty());
}

TEST_F(IniFileTest, FolderWhereTheFileShouldBeFails) {
  ASSERT_EQ(mkdir(file.c_str(), 0755), 0);
  TIniFile ini(file);
  EXPECT_EQ(ini.ReadString("MAINWINDOW", "WIDTH", "d"), "d");
  ExpectSaveFails(ini);
  EXPECT_EQ(FolderNames(folder.Path()), std::set<std::string>{"tarnel_fb.ini"});
  // Nothing was created inside the folder that stands in the file's place.
  EXPECT_TRUE(FolderNames(file).empty());
}

// A path that passes through a regular file cannot be saved, and that file keeps its content.
TEST_F(IniFileTest, PathUnderARegularFileFails) {
  WriteBytes(folder / "plain", Original);
  TIniFile ini(folder / "plain/tarnel_fb.ini");
  ExpectSaveFails(ini);
  EXPECT_EQ(ReadBytes(folder / "plain"), Original);
  EXPECT_EQ(FolderNames(folder.Path()), std::set<std::string>{"plain"});
}

// Each case swaps one or two system calls for failing ones. Every failure must leave the old
// bytes, mode and folder as they were, and keep the writes pending for a later save.
TEST_F(IniFileTest, FailingSystemCallsLeaveTheFileAsItWas) {
  struct Case {
    const char* name;
    // A plain function pointer, so each case is a capture-less lambda.
    void (*swap)(FileSystemCalls& calls);  // replaces the failing calls
  };
  const Case cases[] = {
      {"NoSpace",
       [](FileSystemCalls& calls) {
         calls.Writev = [](int, const iovec*, int) -> ssize_t {
           errno = ENOSPC;
           return -1;
         };
       }},
      {"ShortWriteThenNoSpace",
       [](FileSystemCalls& calls) {
         // The static toggle makes the first call write a single byte and the next fail with
         // ENOSPC, so the save fails after partial progress.
         calls.Writev = [](int fd, const iovec* iov, int) -> ssize_t {
           static bool first = true;
           first = !first;
           if (!first) return write(fd, iov[0].iov_base, 1);
           errno = ENOSPC;
           return -1;
         };
       }},
      {"WriteReturnsZero",
       [](FileSystemCalls& calls) {
         // A write that makes no progress and sets no error must still end the save as a failure.
         calls.Writev = [](int, const iovec*, int) -> ssize_t { return 0; };
       }},
      {"FlushFails",
       [](FileSystemCalls& calls) {
         // Every fsync fails; the file must still hold its old bytes, so the failing flush comes
         // before the new content is in place.
         calls.Fsync = [](int) {
           errno = EIO;
           return -1;
         };
       }},
      {"ExchangeFails",
       [](FileSystemCalls& calls) {
         calls.Exchange = [](int, const char*, const char*) {
           errno = EIO;
           return -1;
         };
       }},
      {"NoExchangeAndRenameFails",
       [](FileSystemCalls& calls) {
         // Exchange reports EINVAL and Rename reports EXDEV, so neither way of putting the new
         // file in place succeeds.
         calls.Rename = [](int, const char*, const char*) {
           errno = EXDEV;
           return -1;
         };
         calls.Exchange = [](int, const char*, const char*) {
           errno = EINVAL;
           return -1;
         };
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Each case starts from the original bytes and mode 0640, so the checks below show that the
    // failed save changed nothing.
    WriteBytes(file, Original);
    ASSERT_EQ(chmod(file.c_str(), 0640), 0);
    TIniFile ini(file);
    {
      // Scoping the guard to this block makes the later UpdateFile run without the failing calls.
      CallsGuard guard;
      c.swap(AtomicFileSystemCalls());
      ExpectSaveFails(ini);
    }
    EXPECT_EQ(ReadBytes(file), Original);
    EXPECT_EQ(ModeOf(file), 0640u);
    EXPECT_EQ(FolderNames(folder.Path()), std::set<std::string>{"tarnel_fb.ini"});
    // The writes stay pending and the next save succeeds.
    ini.UpdateFile();
    EXPECT_EQ(GetPrivateProfileString("MAINWINDOW", "WIDTH", "", file), "1");
    // The other section survives the retried save.
    EXPECT_EQ(GetPrivateProfileString("OTHER", "k", "", file), "v");
  }
}

// The error box shows the usual text; the system's error number stays reachable
// behind it for a log or a closer look.
TEST_F(IniFileTest, FailedSaveKeepsTheErrorNumberAsItsCause) {
  WriteBytes(file, Original);
  CallsGuard guard;
  AtomicFileSystemCalls().Writev = [](int, const iovec*, int) -> ssize_t {
    errno = ENOSPC;
    return -1;
  };
  TIniFile ini(file);
  ini.WriteInteger("MAINWINDOW", "WIDTH", 1);
  try {
    ini.UpdateFile();
    ADD_FAILURE() << "the save did not fail";
  } catch (const EIniFileException& e) {
    EXPECT_STREQ(e.what(), ("Unable to write to " + file).c_str());
    try {
      // Rethrows the exception nested inside e; when none is nested, the call returns and
      // ADD_FAILURE reports the missing cause.
      std::rethrow_if_nested(e);
      ADD_FAILURE() << "no cause";
    } catch (const std::system_error& cause) {
      // The cause's code compares equal to the portable errc value for ENOSPC.
      EXPECT_EQ(cause.code(), std::errc::no_space_on_device);
    }
  }
}

// A small tmpfs of our own, for a real full or read-only filesystem.
class IniFilesystemTest : public ::testing::Test {
 protected:
  // GTEST_SKIP here only returns from Mount, so each caller must check mounted and return itself.
  void Mount(const std::string& options) {
    if (!MountPrivateTmpfs(folder.Path(), options)) {
      GTEST_SKIP() << "cannot mount a tmpfs here: " << strerror(errno);
    }
    mounted = true;
  }
  ~IniFilesystemTest() override {
    // Runs before the members are destroyed, so the detached unmount happens before TempFolder
    // cleans up the folder.
    if (mounted) umount2(folder.Path().c_str(), MNT_DETACH);
  }

  TempFolder folder;
  const std::string file = folder / "tarnel_fb.ini";
  bool mounted = false;
};

TEST_F(IniFilesystemTest, FullFilesystemFails) {
  Mount("size=64k,mode=0755");
  // Needed because a skip inside Mount does not leave the test body.
  if (!mounted) return;
  WriteBytes(file, Original);
  // Fill every free block.
  const int fd = open((folder / "filler").c_str(), O_WRONLY | O_CREAT, 0644);
  ASSERT_GE(fd, 0);
  const std::string block(4096, 'x');
  // Writes whole blocks until the tmpfs refuses one, then single bytes to use up any partial
  // remainder, so that even a one-byte write fails.
  while (write(fd, block.data(), block.size()) > 0) {
  }
  while (write(fd, block.data(), 1) > 0) {
  }
  close(fd);
  TIniFile ini(file);
  ExpectSaveFails(ini);
  EXPECT_EQ(ReadBytes(file), Original);
  // Only the filler and the original remain, so the failure left no temporary file.
  EXPECT_EQ(FolderNames(folder.Path()), (std::set<std::string>{"filler", "tarnel_fb.ini"}));
}

TEST_F(IniFilesystemTest, ReadOnlyFilesystemFails) {
  Mount("size=64k,mode=0755");
  if (!mounted) return;
  WriteBytes(file, Original);
  // The file is written first; then the mount is made read-only in place.
  ASSERT_EQ(mount(nullptr, folder.Path().c_str(), nullptr, MS_REMOUNT | MS_RDONLY, nullptr), 0)
      << strerror(errno);
  TIniFile ini(file);
  ExpectSaveFails(ini);
  EXPECT_EQ(ReadBytes(file), Original);
  EXPECT_EQ(FolderNames(folder.Path()), std::set<std::string>{"tarnel_fb.ini"});
}

}  // namespace
