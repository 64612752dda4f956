// The smaller promises of a save: the size limit holds for what the save would write, a
// folder whose flush fails after the new content is in place is reported as such (the
// values are saved), and no temporary file is made where it could never be removed.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <linux/fs.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <set>
#include <string>
#include <system_error>

#include "platform/files/fail.h"
#include "platform/profile/ini_file.h"
#include "support/ini_test_util.h"
#include "support/save_test_util.h"

namespace {

class SaveEdgesTest : public ::testing::Test {
 protected:
  TempFolder folder;
  const std::string file = folder / "tarnel_fb.ini";
};

// A file of exactly the size limit whose save would make it larger is refused and stays
// as it was: the next read would refuse the larger file and show the defaults. A save
// that keeps it within the limit goes through.
TEST_F(SaveEdgesTest, SaveThatWouldPassTheSizeLimitIsRefused) {
  WriteBytes(file, Original);
  ASSERT_EQ(truncate(file.c_str(), off_t(IniFileSizeLimit)), 0);
  EXPECT_EQ(SaveWidth(file, 1001), "Unable to write to " + file);
  struct stat st {};
  ASSERT_EQ(stat(file.c_str(), &st), 0);
  EXPECT_EQ(st.st_size, off_t(IniFileSizeLimit));
  EXPECT_EQ(GetPrivateProfileString("MAINWINDOW", "WIDTH", "", file), "800");
  EXPECT_EQ(FolderNames(folder.Path()), std::set<std::string>{"tarnel_fb.ini"});

  EXPECT_EQ(SaveWidth(file, 900), "saved");
  ASSERT_EQ(stat(file.c_str(), &st), 0);
  EXPECT_EQ(st.st_size, off_t(IniFileSizeLimit));
  EXPECT_EQ(GetPrivateProfileString("MAINWINDOW", "WIDTH", "", file), "900");
}

// The disk reports an error when the folder is flushed, after the new content is in
// place: the error says the values are saved, with the system's error nested, and the
// writes are no longer pending.
TEST_F(SaveEdgesTest, FailingFolderFlushSaysTheValuesAreSaved) {
  WriteBytes(file, Original);
  CallsGuard guard;
  AtomicFileSystemCalls().Fsync = [](int fd) {
    struct stat st {};
    if (fstat(fd, &st) == 0 && S_ISDIR(st.st_mode)) {
      errno = EIO;
      return -1;
    }
    return fsync(fd);
  };
  TIniFile ini(file);
  ini.WriteInteger("MAINWINDOW", "WIDTH", 1);
  try {
    ini.UpdateFile();
    ADD_FAILURE() << "no error";
  } catch (const EIniFileFlushError& e) {
    EXPECT_STREQ(
        e.what(),
        ("Saved " + file + ", but the disk reported an error while flushing its folder").c_str());
    try {
      std::rethrow_if_nested(e);
      ADD_FAILURE() << "no cause";
    } catch (const FolderFlushError& cause) {
      EXPECT_EQ(cause.code(), std::errc::io_error);
    }
  }
  EXPECT_EQ(GetPrivateProfileString("MAINWINDOW", "WIDTH", "", file), "1");
  EXPECT_EQ(ini.ReadString("MAINWINDOW", "WIDTH", ""), "1");
  EXPECT_EQ(FolderNames(folder.Path()), std::set<std::string>{"tarnel_fb.ini"});
  EXPECT_NO_THROW(ini.UpdateFile());  // nothing pending
}

// Sets (or clears) the append-only mark of Path; false where the filesystem or the
// process cannot.
bool MarkAppendOnly(const std::string& path, bool on) {
  const int fd = open(path.c_str(), O_RDONLY | O_DIRECTORY);
  int flags = 0;
  bool done = fd >= 0 && ioctl(fd, FS_IOC_GETFLAGS, &flags) == 0;
  flags = on ? flags | FS_APPEND_FL : flags & ~FS_APPEND_FL;
  done = done && ioctl(fd, FS_IOC_SETFLAGS, &flags) == 0;
  if (fd >= 0) close(fd);
  return done;
}

// In an append-only folder (chattr +a) no name can be removed again: replacing the file
// is refused before any temporary file is made, and a new file is made only where the
// filesystem offers an unnamed temporary file, which needs no name of its own.
TEST_F(SaveEdgesTest, AppendOnlyFolderGetsNoTemporaryFiles) {
  const std::string inner = folder / "append-only";
  ASSERT_EQ(mkdir(inner.c_str(), 0755), 0);
  const std::string existing = inner + "/tarnel_fb.ini";
  WriteBytes(existing, Original);
  if (!MarkAppendOnly(inner, true)) {
    GTEST_SKIP() << "cannot mark a folder append-only here (needs root and ext4 or the like)";
  }
  EXPECT_EQ(SaveWidth(existing, 1), "Unable to write to " + existing);
  EXPECT_EQ(ReadBytes(existing), Original);
  EXPECT_EQ(SaveWidth(inner + "/new.ini", 1), "saved");
  {
    CallsGuard guard;
    AtomicFileSystemCalls().OpenTemp = [](int dir, const char* path, int flags, mode_t mode) {
      if ((flags & O_TMPFILE) == O_TMPFILE) {
        errno = EOPNOTSUPP;
        return -1;
      }
      return openat(dir, path, flags, mode);
    };
    EXPECT_EQ(SaveWidth(inner + "/other.ini", 1), "Unable to write to " + inner + "/other.ini");
  }
  const std::set<std::string> names = FolderNames(inner);
  EXPECT_TRUE(MarkAppendOnly(inner, false));
  EXPECT_EQ(names, (std::set<std::string>{"new.ini", "tarnel_fb.ini"}));
}

}  // namespace
