// What a save keeps of the file: its other names, access list, extended attributes and
// owner, and the saves a replacement cannot make (a bind mount, a sticky folder, a
// filesystem without modes), which write in place. A write in place cut at any step
// leaves, after the next read or save, the whole old or the whole new version, and never
// puts the old version over what another program wrote since.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sched.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <sys/xattr.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <set>
#include <string>

#include "platform/files/system_calls_p.h"
#include "platform/profile/ini_file.h"
#include "support/child_process.h"
#include "support/ini_test_util.h"
#include "support/save_test_util.h"

namespace {

// A settings file of some pages, so that a write cut half-way leaves a torn file.
std::string Content(const std::string& width) {
  std::string text = "[MAINWINDOW]\r\nWIDTH=" + width + "\r\n";
  for (int i = 0; i < 600; ++i) text += "[Doc" + std::to_string(i) + "]\r\nPath=f.fb\r\n";
  return text;
}

// What the file at Path holds, in short: "WIDTH=W" when it is Content(W), else "torn".
std::string Holds(const std::string& path) {
  const std::string bytes = ReadBytes(path).value_or("");
  const std::string start = "[MAINWINDOW]\r\nWIDTH=";
  const size_t end = bytes.find('\r', start.size());
  if (bytes.compare(0, start.size(), start) != 0 || end == std::string::npos) return "torn";
  const std::string width = bytes.substr(start.size(), end - start.size());
  return bytes == Content(width) ? "WIDTH=" + width : "torn";
}

// The output of a shell command.
std::string Output(const std::string& command) {
  std::string out;
  if (FILE* p = popen(command.c_str(), "r")) {
    char buffer[256];
    for (size_t n; (n = fread(buffer, 1, sizeof buffer, p)) > 0;) out.append(buffer, n);
    pclose(p);
  }
  return out;
}

// The name of the recovery copy of the file Path, beside it.
std::string CopyOf(const std::string& path) {
  return path.substr(0, path.rfind('/') + 1) + ".okno-recovery." +
         std::to_string(StatOf(path).st_ino);
}

bool HaveAclTools() { return std::system("command -v setfacl >/dev/null 2>&1") == 0; }

class InPlaceTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_EQ(chmod(folder.Path().c_str(), 0755), 0);
    WriteBytes(file, Content("800"));
  }
  std::string Acl(const std::string& path) {
    return Output("getfacl -cpn '" + path + "' 2>/dev/null");
  }

  TempFolder folder;
  const std::string file = folder / "tarnel_fb.ini";
};

// A second name of the file (a hard link) sees the saved values: the file is written in
// place and keeps its inode and both names.
TEST_F(InPlaceTest, HardLinkKeepsBothNamesOnOneFile) {
  const std::string other = folder / "dotfiles-tarnel_fb.ini";
  ASSERT_EQ(link(file.c_str(), other.c_str()), 0);
  const ino_t inode = StatOf(file).st_ino;
  EXPECT_EQ(SaveWidth(file, 1001), "saved");
  EXPECT_EQ(Holds(other), "WIDTH=1001");
  EXPECT_EQ(StatOf(file).st_ino, inode);
  EXPECT_EQ(StatOf(file).st_nlink, 2u);
  EXPECT_EQ(FolderNames(folder.Path()),
            (std::set<std::string>{"tarnel_fb.ini", "dotfiles-tarnel_fb.ini"}));
}

// A replacement carries the access list and the extended attributes over, and the
// access list's mask does not leak into the group bits.
TEST_F(InPlaceTest, ReplacementKeepsAccessListAndAttributes) {
  if (!HaveAclTools()) GTEST_SKIP() << "setfacl/getfacl missing (Debian package acl)";
  ASSERT_EQ(chmod(file.c_str(), 0640), 0);
  if (std::system(("setfacl -m u:65534:rw '" + file + "' 2>/dev/null").c_str()) != 0)
    GTEST_SKIP() << "the filesystem of " << folder.Path() << " has no access lists";
  if (setxattr(file.c_str(), "user.note", "kept", 4, 0) != 0)
    GTEST_SKIP() << "the filesystem of " << folder.Path() << " has no user attributes";
  const std::string acl = Acl(file);
  const mode_t mode = StatOf(file).st_mode & 07777;  // its group bits: the mask
  ASSERT_NE(acl.find("user:65534:rw-"), std::string::npos) << acl;
  EXPECT_EQ(SaveWidth(file, 1001), "saved");
  EXPECT_EQ(Holds(file), "WIDTH=1001");
  EXPECT_EQ(Acl(file), acl);
  EXPECT_EQ(StatOf(file).st_mode & 07777, mode);
  char value[16] = {};
  EXPECT_EQ(getxattr(file.c_str(), "user.note", value, sizeof value), 4);
  EXPECT_STREQ(value, "kept");
  EXPECT_EQ(FolderNames(folder.Path()), std::set<std::string>{"tarnel_fb.ini"});

  // A folder whose default access list a new file would inherit: the replacement has the
  // file's own access list, not the folder's.
  ASSERT_EQ(std::system(("setfacl -d -m u:12345:r '" + folder.Path() + "'").c_str()), 0);
  EXPECT_EQ(SaveWidth(file, 1002), "saved");
  EXPECT_EQ(Acl(file), acl);
  ASSERT_EQ(std::system(("setfacl -b '" + file + "'").c_str()), 0);
  const std::string plain = Acl(file);
  EXPECT_EQ(plain.find("12345"), std::string::npos) << plain;
  EXPECT_EQ(SaveWidth(file, 1003), "saved");
  EXPECT_EQ(Acl(file), plain);
}

// Another user's file that the user may write through an access list, or that everyone
// may write in a sticky folder: saved in place, still the other user's, with its access
// list and mode.
TEST_F(InPlaceTest, AnotherUsersFileIsSavedInPlaceAndStaysTheirs) {
  if (geteuid() != 0) GTEST_SKIP() << "needs root to act as the user nobody";
  struct Case {
    const char* name;
    mode_t folderMode;
    mode_t fileMode;
    bool acl;  // the user nobody may write the file through its access list
  };
  const Case cases[] = {
      {"ThroughAnAccessList", 0777, 0600, true},
      {"WritableByAllInAStickyFolder", 01777, 0666, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    if (c.acl && !HaveAclTools()) {
      std::cout << "skipped " << c.name << ": setfacl missing (Debian package acl)\n";
      continue;
    }
    const std::string dir = folder / c.name;
    const std::string path = dir + "/tarnel_fb.ini";
    ASSERT_EQ(mkdir(dir.c_str(), 0755), 0);
    ASSERT_EQ(chmod(dir.c_str(), c.folderMode), 0);
    WriteBytes(path, Content("800"));
    ASSERT_EQ(chown(path.c_str(), 1000, 1000), 0);
    ASSERT_EQ(chmod(path.c_str(), c.fileMode), 0);
    if (c.acl) {
      ASSERT_EQ(std::system(("setfacl -m u:65534:rw '" + path + "'").c_str()), 0);
    }
    const mode_t mode = StatOf(path).st_mode & 07777;
    const std::string acl = Acl(path);
    const ino_t inode = StatOf(path).st_ino;
    const auto report = InChild([&] { return SaveWidth(path, 1001); }, true);
    ASSERT_TRUE(report) << "cannot act as the user nobody";
    EXPECT_EQ(*report, "saved");
    EXPECT_EQ(Holds(path), "WIDTH=1001");
    EXPECT_EQ(StatOf(path).st_ino, inode);
    EXPECT_EQ(StatOf(path).st_uid, 1000u);
    EXPECT_EQ(StatOf(path).st_gid, 1000u);
    EXPECT_EQ(StatOf(path).st_mode & 07777, mode);
    EXPECT_EQ(Acl(path), acl);
    EXPECT_EQ(FolderNames(dir), std::set<std::string>{"tarnel_fb.ini"});
  }
}

// A filesystem that cannot set modes: the save writes in place instead of failing.
TEST_F(InPlaceTest, FilesystemWithoutModesIsSavedInPlace) {
  CallsGuard guard;
  AtomicFileSystemCalls().Fchmod = [](int, mode_t) {
    errno = ENOSYS;
    return -1;
  };
  const ino_t inode = StatOf(file).st_ino;
  EXPECT_EQ(SaveWidth(file, 1001), "saved");
  EXPECT_EQ(Holds(file), "WIDTH=1001");
  EXPECT_EQ(StatOf(file).st_ino, inode);
  EXPECT_EQ(FolderNames(folder.Path()), std::set<std::string>{"tarnel_fb.ini"});
}

// A single file bind-mounted at the name, as containers do: it cannot be renamed over,
// so it is written in place. In a read-only folder no recovery copy can be made, and the
// save is refused with the file unchanged.
TEST_F(InPlaceTest, BindMountedFileIsSavedInPlace) {
  const std::string source = folder / "source.ini";
  const std::string dir = folder / "mounted";
  const std::string path = dir + "/tarnel_fb.ini";
  WriteBytes(source, Content("800"));
  ASSERT_EQ(mkdir(dir.c_str(), 0755), 0);
  const auto report = InChild([&]() -> std::string {
    if (unshare(CLONE_NEWNS) != 0 ||
        mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0)
      return "no mount namespace";
    if (mount("okno-test", dir.c_str(), "tmpfs", 0, "size=1m") != 0) return "no tmpfs";
    WriteBytes(path, "");
    if (mount(source.c_str(), path.c_str(), nullptr, MS_BIND, nullptr) != 0) return "no bind mount";
    std::string result = SaveWidth(path, 1001);
    result += "," + std::to_string(FolderNames(dir).size());
    // The folder read-only, the file still writable.
    if (mount(nullptr, dir.c_str(), nullptr, MS_REMOUNT | MS_RDONLY, nullptr) != 0)
      return result + ",no read-only remount";
    return result + "," + SaveWidth(path, 1002);
  });
  ASSERT_TRUE(report);
  if (report->rfind("no ", 0) == 0) GTEST_SKIP() << "cannot mount here (" << *report << ")";
  EXPECT_EQ(*report, "saved,1,Unable to write to " + path);
  EXPECT_EQ(Holds(source), "WIDTH=1001");
}

// A full disk half-way through the write in place: the old content is put back at once,
// the save reports the error, and no recovery copy stays.
TEST_F(InPlaceTest, FailedWriteInPlacePutsTheOldContentBack) {
  CallsGuard guard;
  ASSERT_EQ(link(file.c_str(), (folder / "other").c_str()), 0);
  // The first write (the new content) fails once it has written all it could; the second
  // puts the old content back.
  AtomicFileSystemCalls().Pwritev = [](int fd, const iovec* iov, int count, off_t offset) {
    static bool failed = false;
    if (failed) return pwritev(fd, iov, count, offset);
    failed = true;
    (void)!pwritev(fd, iov, count, offset);
    errno = ENOSPC;
    return ssize_t(-1);
  };
  EXPECT_EQ(SaveWidth(file, 1234567), "Unable to write to " + file);
  EXPECT_EQ(Holds(file), "WIDTH=800");
  EXPECT_EQ(FolderNames(folder.Path()), (std::set<std::string>{"tarnel_fb.ini", "other"}));
}

// A file of another program at the recovery copy's name is neither used nor removed: a
// save that must write in place is refused.
TEST_F(InPlaceTest, ForeignFileAtTheRecoveryNameIsLeftAlone) {
  const std::string foreign = CopyOf(file);
  WriteBytes(foreign, "my own notes");
  ASSERT_EQ(link(file.c_str(), (folder / "other").c_str()), 0);
  EXPECT_EQ(GetPrivateProfileString("MAINWINDOW", "WIDTH", "", file), "800");
  EXPECT_EQ(SaveWidth(file, 1), "Unable to write to " + file);
  EXPECT_EQ(Holds(file), "WIDTH=800");
  EXPECT_EQ(ReadBytes(foreign), "my own notes");
}

// --- Crashes at every step of the write in place ---

// The N-th call through the table ends the process, as a crash there would; with
// HalfWrites, a write at that step first writes half of its data (whole pages).
int CallsLeft = 0;
bool HalfWrites = false;
const char* Step = "";

void Count(const char* name) {
  Step = name;
  if (--CallsLeft == 0 && !HalfWrites) _exit(77);
}

// Writes the first Part bytes of the data (at Offset, or where the file is for -1) and
// ends the process.
[[noreturn]] void WritePartAndEnd(int fd, const iovec* iov, int count, off_t offset, size_t part) {
  size_t left = part;
  for (int i = 0; i < count && left > 0; ++i) {
    const size_t n = std::min(left, iov[i].iov_len);
    if (offset < 0) {
      (void)!write(fd, iov[i].iov_base, n);
    } else {
      (void)!pwrite(fd, iov[i].iov_base, n, offset);
      offset += off_t(n);
    }
    left -= n;
  }
  _exit(77);
}

size_t TotalSize(const iovec* iov, int count) {
  size_t total = 0;
  for (int i = 0; i < count; ++i) total += iov[i].iov_len;
  return total;
}

// Writes the first half of the data (whole pages where there are any) and ends the
// process.
[[noreturn]] void WriteHalfAndEnd(int fd, const iovec* iov, int count, off_t offset) {
  const size_t total = TotalSize(iov, count);
  const size_t half = total / 2 / 4096 * 4096;
  WritePartAndEnd(fd, iov, count, offset, half > 0 ? half : total / 2);
}

void CrashAtCall(int n, bool halfWrites) {
  CallsLeft = n;
  HalfWrites = halfWrites;
  FileSystemCalls& calls = AtomicFileSystemCalls();
  calls.Writev = [](int fd, const iovec* iov, int count) {
    Count("write (recovery copy)");
    if (CallsLeft == 0) WriteHalfAndEnd(fd, iov, count, -1);
    return writev(fd, iov, count);
  };
  calls.Pwritev = [](int fd, const iovec* iov, int count, off_t offset) {
    Count("pwrite (the file)");
    if (CallsLeft == 0) WriteHalfAndEnd(fd, iov, count, offset);
    return pwritev(fd, iov, count, offset);
  };
  calls.Fsync = [](int fd) {
    Count("fsync");
    if (CallsLeft == 0) _exit(77);
    return fsync(fd);
  };
  calls.OpenTemp = [](int dir, const char* path, int flags, mode_t mode) {
    Count("open (recovery copy)");
    if (CallsLeft == 0) _exit(77);
    return openat(dir, path, flags, mode);
  };
  calls.Pread = [](int fd, void* buffer, size_t size, off_t offset) {
    Count("pread");
    if (CallsLeft == 0) _exit(77);
    return pread(fd, buffer, size, offset);
  };
  calls.Ftruncate = [](int fd, off_t length) {
    Count("ftruncate (the file)");
    if (CallsLeft == 0) _exit(77);
    return ftruncate(fd, length);
  };
  calls.Unlink = [](int dir, const char* path) {
    Count("unlink (recovery copy)");
    if (CallsLeft == 0) _exit(77);
    return unlinkat(dir, path, 0);
  };
}

// Kills a save that writes in place (the file has a second name) at each call of the
// table in turn, before the call and half-way through each write, for new content
// shorter and longer than the old. Right after the kill the file may be torn; after the
// next read (or the next save) it holds the whole old or the whole new version, and no
// recovery copy is left.
TEST_F(InPlaceTest, CrashAtEveryStepLeavesAWholeVersionAfterTheNextReadOrSave) {
  const std::string other = folder / "other";
  ASSERT_EQ(link(file.c_str(), other.c_str()), 0);
  const std::set<std::string> names = {"tarnel_fb.ini", "other"};
  for (const char* width : {"1", "1234567"}) {
    for (const bool halfWrites : {false, true}) {
      for (const bool recoverBySave : {false, true}) {
        SCOPED_TRACE(std::string("new WIDTH=") + width + (halfWrites ? ", half writes" : "") +
                     (recoverBySave ? ", next save" : ", next read"));
        const bool verbose = !recoverBySave;
        bool finished = false;
        for (int n = 1; !finished && n < 200; ++n) {
          WriteBytes(file, Content("800"));  // in place: both names stay one file
          const auto report = InChild([&] {
            CrashAtCall(n, halfWrites);
            return SaveWidth(file, std::stoi(width));
          });
          finished = report && *report == "saved";
          const std::string left = *ReadBytes(file);
          const bool copy = Exists(CopyOf(file));
          const std::string state = left == Content("800")   ? "old"
                                    : left == Content(width) ? "new"
                                                             : "torn";
          if (verbose) {
            std::cout << "WIDTH 800->" << width << (halfWrites ? " half" : "") << " call " << n
                      << (finished ? " (none: saved)" : "") << ": " << state
                      << (copy ? " + recovery copy" : "") << "\n";
          }
          if (recoverBySave) {
            EXPECT_EQ(SaveWidth(file, 7), "saved") << "call " << n;
            EXPECT_EQ(Holds(file), "WIDTH=7") << "call " << n;
          } else {
            const std::string read = GetPrivateProfileString("MAINWINDOW", "WIDTH", "", file);
            EXPECT_TRUE(read == "800" || read == width) << "call " << n << ": " << read;
            EXPECT_EQ(Holds(file), "WIDTH=" + std::string(read)) << "call " << n;
          }
          EXPECT_EQ(StatOf(other).st_ino, StatOf(file).st_ino);
          EXPECT_EQ(FolderNames(folder.Path()), names) << "call " << n;
        }
        EXPECT_TRUE(finished);
      }
    }
  }
}

// The putting back itself cut at each of its steps, after a write in place of new content
// a few bytes longer, or pages longer, than the old was cut: the next read still finds
// the file as a cut write leaves it and puts the whole old version back.
TEST_F(InPlaceTest, CrashWhilePuttingBackIsPutBackByTheNextRead) {
  ASSERT_EQ(link(file.c_str(), (folder / "other").c_str()), 0);
  for (const bool pagesLonger : {false, true}) {
    SCOPED_TRACE(pagesLonger ? "new content pages longer" : "new content bytes longer");
    const auto cutWrite = [&] {
      InChild([&] {
        CrashAtCall(11, true);  // half-way through the write of the new content
        if (!pagesLonger) return SaveWidth(file, 1234567);
        // The whole pages of the new content but the last, past the old content's end.
        AtomicFileSystemCalls().Pwritev = [](int fd, const iovec* iov, int count, off_t offset) {
          WritePartAndEnd(fd, iov, count, offset, (TotalSize(iov, count) - 4096) / 4096 * 4096);
          return ssize_t(0);
        };
        TIniFile ini(file);
        ini.WriteString("MAINWINDOW", "NOTE", std::string(12000, 'x'));
        ini.UpdateFile();
        return std::string("saved");
      });
    };
    bool finished = false;
    for (int n = 1; !finished && n < 50; ++n) {
      WriteBytes(file, Content("800"));
      cutWrite();
      ASSERT_EQ(Holds(file), "torn");
      if (pagesLonger) {
        ASSERT_GT(ReadBytes(file)->size(), Content("800").size());
      }
      const auto report = InChild([&] {
        CrashAtCall(n, true);
        return GetPrivateProfileString("MAINWINDOW", "WIDTH", "", file);
      });
      finished = report && *report == "800";
      EXPECT_EQ(GetPrivateProfileString("MAINWINDOW", "WIDTH", "", file), "800") << "call " << n;
      EXPECT_EQ(Holds(file), "WIDTH=800") << "call " << n;
      EXPECT_EQ(FolderNames(folder.Path()), (std::set<std::string>{"tarnel_fb.ini", "other"}));
    }
    EXPECT_TRUE(finished);
  }
}

// An append-only folder (chattr +a), where a recovery copy could never be removed: a save
// that must write in place is refused and leaves nothing.
TEST_F(InPlaceTest, AppendOnlyFolderRefusesTheWriteInPlace) {
  ASSERT_EQ(link(file.c_str(), (folder / "other").c_str()), 0);
  if (std::system(("chattr +a '" + folder.Path() + "' 2>/dev/null").c_str()) != 0)
    GTEST_SKIP() << "cannot make " << folder.Path() << " append-only (needs root and chattr)";
  const std::string report = SaveWidth(file, 1);
  EXPECT_EQ(std::system(("chattr -a '" + folder.Path() + "'").c_str()), 0);
  EXPECT_EQ(report, "Unable to write to " + file);
  EXPECT_EQ(Holds(file), "WIDTH=800");
  EXPECT_EQ(FolderNames(folder.Path()), (std::set<std::string>{"tarnel_fb.ini", "other"}));
}

// A write in place cut half-way, after which another program wrote its own version of
// the file: that version is kept, and the stale recovery copy is removed.
TEST_F(InPlaceTest, RecoveryNeverOverwritesWhatAnotherProgramWroteSince) {
  ASSERT_EQ(link(file.c_str(), (folder / "other").c_str()), 0);
  for (const bool sameSize : {false, true}) {
    SCOPED_TRACE(sameSize ? "same size" : "other size");
    WriteBytes(file, Content("800"));
    InChild([&] {
      CrashAtCall(1000, true);
      AtomicFileSystemCalls().Pwritev = [](int fd, const iovec* iov, int, off_t offset) {
        (void)!pwrite(fd, iov[0].iov_base, 8192, offset);
        _exit(77);
        return ssize_t(0);
      };
      return SaveWidth(file, 1234567);
    });
    ASSERT_TRUE(Exists(CopyOf(file)));
    const std::string theirs = sameSize ? Content("900") : Content("99") + "[THEIRS]\r\nk=1\r\n";
    WriteBytes(file, theirs);
    EXPECT_EQ(GetPrivateProfileString("MAINWINDOW", "WIDTH", "", file), sameSize ? "900" : "99");
    EXPECT_EQ(ReadBytes(file), theirs);
    EXPECT_EQ(FolderNames(folder.Path()), (std::set<std::string>{"tarnel_fb.ini", "other"}));
  }
}

}  // namespace
