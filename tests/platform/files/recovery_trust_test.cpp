// Which recovery copies a read or save uses: only one that a user who may write the file
// anyway made; a permitted writer's cut write is put back by the file's owner, a cut write
// through one name of the file is put back through every other, and a read never waits
// past its few seconds nor, in the window, writes.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/xattr.h>
#include <unistd.h>

#include <algorithm>
#include <string>

#include "platform/files/recovered_read.h"
#include "platform/files/system_calls_p.h"
#include "platform/files/unique_fd.h"
#include "platform/profile/ini_file.h"
#include "support/child_process.h"
#include "support/cut_write.h"
#include "support/ini_test_util.h"
#include "support/save_test_util.h"

namespace {

// The file's owner, a user whom the file's group lets write it, and one who may not.
constexpr uid_t OwnerUid = 1;   // daemon
constexpr uid_t WriterUid = 2;  // bin, in the group bin
constexpr gid_t WritersGid = 2;

// A settings file of some pages, so that a write cut after two pages leaves it torn.
std::string Content(const std::string& width) {
  std::string text = "[MAINWINDOW]\r\nWIDTH=" + width + "\r\n";
  for (int i = 0; i < 600; ++i) text += "[Doc" + std::to_string(i) + "]\r\nPath=f.fb\r\n";
  return text;
}

std::string CopyOf(const std::string& path) {
  return path.substr(0, path.rfind('/') + 1) + ".okno-recovery." +
         std::to_string(StatOf(path).st_ino);
}

// Reads Path as a command (or, with Window, as the window) of the user Uid; returns the
// WIDTH read and the note, as "WIDTH note".
std::string ReadAs(std::optional<uid_t> uid, const std::string& path, bool window = false) {
  return InChildAs(uid, uid ? WritersGid : 0,
                   [&] {
                     SetReadsPutBack(!window);
                     std::string bytes;
                     ReadNote note = ReadNote::None;
                     ReadRecoveredFile(path, bytes, IniFileSizeLimit, &note);
                     const size_t start = bytes.find("WIDTH=") + 6;
                     return bytes.substr(start, bytes.find('\r', start) - start) + " " +
                            std::to_string(int(note));
                   })
      .value_or("not run");
}

const std::string NoNote = " " + std::to_string(int(ReadNote::None));
const std::string ForeignNote = " " + std::to_string(int(ReadNote::ForeignCopy));
const std::string CutNote = " " + std::to_string(int(ReadNote::CutWriteLeft));

class RecoveryTrustTest : public ::testing::Test {
 protected:
  void SetUp() override {
    if (geteuid() != 0) GTEST_SKIP() << "needs root to act as other users";
    ASSERT_EQ(chmod(folder.Path().c_str(), 0777), 0);
    WriteBytes(file, Content("800"));
    ASSERT_EQ(chown(file.c_str(), OwnerUid, WritersGid), 0);
    ASSERT_EQ(chmod(file.c_str(), 0664), 0);
    // A second name: every save writes in place.
    ASSERT_EQ(link(file.c_str(), (folder / "other").c_str()), 0);
  }

  // A save through Path by the user Uid (root when none), cut after its first two pages.
  void CutWrite(std::optional<uid_t> uid, const std::string& path) {
    const auto report = InChildAs(uid, WritersGid, [&] {
      AtomicFileSystemCalls().Pwritev = WriteTwoPagesAndEnd;
      return SaveWidth(path, 1234567);
    });
    torn = ReadBytes(file).value_or("");
    ASSERT_TRUE(torn != Content("800")) << "the cut save: " << report.value_or("not run");
    ASSERT_TRUE(Exists(CopyOf(file)));
  }

  TempFolder folder;
  const std::string file = folder / "tarnel_fb.ini";
  std::string torn;
};

// Anything at the copy's name that a user who may not write the file could have put
// there, or that another could change, is never used, removed or followed, by a read of
// the owner, of root or of the window, nor by a save; the read says so.
TEST_F(RecoveryTrustTest, CopyThatMayNotBeTrustedIsNeverUsed) {
  ASSERT_EQ(chmod(folder.Path().c_str(), 01777), 0);  // a shared sticky folder like /tmp
  const auto othersCopy = [](const std::string& copy) {
    return chown(copy.c_str(), NobodyUid, NobodyGid) == 0;
  };
  const auto writableCopy = [](const std::string& copy) { return chmod(copy.c_str(), 0666) == 0; };
  const auto linkedCopy = [&](const std::string& copy) {
    return link(copy.c_str(), (folder / "copy-link").c_str()) == 0;
  };
  const auto symlinkAtTheName = [&](const std::string& copy) {
    return rename(copy.c_str(), (folder / "real-copy").c_str()) == 0 &&
           symlink((folder / "real-copy").c_str(), copy.c_str()) == 0;
  };
  const struct {
    const char* what;
    std::function<bool(const std::string&)> plant;
  } copies[] = {{"a user's who may not write the file", othersCopy},
                {"one that others may write", writableCopy},
                {"one with a second name", linkedCopy},
                {"a link at the copy's name", symlinkAtTheName}};
  for (const auto& c : copies) {
    for (const char* reader : {"owner", "root", "window", "save"}) {
      SCOPED_TRACE(std::string(c.what) + ", " + reader);
      WriteBytes(file, Content("800"));
      for (const char* name : {"copy-link", "real-copy"}) unlink((folder / name).c_str());
      CutWrite(WriterUid, file);
      const std::string copy = CopyOf(file);
      ASSERT_TRUE(c.plant(copy));
      const struct stat planted = StatOf(copy);
      const std::string reader_ = reader;
      if (reader_ == "save") {
        EXPECT_EQ(InChildAs(OwnerUid, WritersGid, [&] { return SaveWidth(file, 7); }),
                  "Unable to write to " + file);
      } else {
        const std::optional<uid_t> uid =
            reader_ == "root" ? std::nullopt : std::optional<uid_t>(OwnerUid);
        EXPECT_EQ(ReadAs(uid, file, reader_ == "window"), "1234567" + ForeignNote);
      }
      EXPECT_TRUE(ReadBytes(file) == torn);
      EXPECT_EQ(StatOf(copy).st_ino, planted.st_ino);
      EXPECT_EQ(StatOf(copy).st_mode, planted.st_mode);
      unlink(copy.c_str());
    }
  }
}

// A user whom the file's group lets write it has a write in place cut: the copy is theirs
// but readable by the file's owner, whose read puts the old version back; the owner's
// next save then keeps everything.
TEST_F(RecoveryTrustTest, PermittedWritersCutWriteIsPutBackByTheOwner) {
  for (const bool bySave : {false, true}) {
    SCOPED_TRACE(bySave ? "the owner's save" : "the owner's read");
    WriteBytes(file, Content("800"));
    CutWrite(WriterUid, file);
    const std::string copy = CopyOf(file);
    EXPECT_EQ(StatOf(copy).st_uid, WriterUid);
    EXPECT_EQ(StatOf(copy).st_mode & 022, 0u);
    if (bySave) {
      EXPECT_EQ(InChildAs(OwnerUid, WritersGid, [&] { return SaveWidth(file, 7); }), "saved");
      EXPECT_TRUE(ReadBytes(file) == Content("7"));
    } else {
      EXPECT_EQ(ReadAs(OwnerUid, file), "800" + NoNote);
      EXPECT_TRUE(ReadBytes(file) == Content("800"));
    }
    EXPECT_FALSE(Exists(copy));
  }
}

// The same file under a/ and b/: a write cut through one name is put back by a read or a
// save through the other, which finds the copy by the file's mark; the mark goes with the
// copy.
TEST_F(RecoveryTrustTest, CutWriteThroughOneNameIsPutBackThroughAnother) {
  const std::string a = folder / "a", b = folder / "b";
  ASSERT_EQ(mkdir(a.c_str(), 0777), 0);
  ASSERT_EQ(mkdir(b.c_str(), 0777), 0);
  const std::string first = a + "/tarnel_fb.ini", second = b + "/tarnel_fb.ini";
  ASSERT_EQ(link(file.c_str(), first.c_str()), 0);
  ASSERT_EQ(link(file.c_str(), second.c_str()), 0);
  for (const bool bySave : {false, true}) {
    SCOPED_TRACE(bySave ? "save through b" : "read through b");
    WriteBytes(file, Content("800"));
    InChild([&] {
      AtomicFileSystemCalls().Pwritev = WriteTwoPagesAndEnd;
      return SaveWidth(first, 1234567);
    });
    ASSERT_TRUE(ReadBytes(file) != Content("800"));
    const std::string copy = CopyOf(first);
    ASSERT_TRUE(Exists(copy));
    if (bySave) {
      EXPECT_EQ(SaveWidth(second, 7), "saved");
      EXPECT_TRUE(ReadBytes(second) == Content("7"));
    } else {
      EXPECT_EQ(GetPrivateProfileString("MAINWINDOW", "WIDTH", "", second), "800");
      EXPECT_TRUE(ReadBytes(second) == Content("800"));
    }
    EXPECT_FALSE(Exists(copy));
    EXPECT_LT(getxattr(file.c_str(), "user.okno_tarnel.recovery", nullptr, 0), 0);
  }
}

// A cut write whose file another holds locked past the read's wait, and any cut write the
// window reads: the read ends, reads the file as it is and says so; nothing is written.
TEST_F(RecoveryTrustTest, ReadThatMayNotPutBackReadsTheFileAsItIs) {
  CutWrite(std::nullopt, file);
  const std::string copy = CopyOf(file);
  EXPECT_EQ(ReadAs(std::nullopt, file, true), "1234567" + CutNote);
  {
    const UniqueFd held(open(file.c_str(), O_RDONLY | O_CLOEXEC));
    ASSERT_EQ(flock(held.Get(), LOCK_EX), 0);
    EXPECT_EQ(ReadAs(std::nullopt, file), "1234567" + CutNote);
  }
  EXPECT_TRUE(ReadBytes(file) == torn);
  EXPECT_TRUE(Exists(copy));
  EXPECT_EQ(ReadAs(std::nullopt, file), "800" + NoNote);
}

// Something far larger than any copy at the copy's name is not read at all.
TEST_F(RecoveryTrustTest, HugeFileAtTheCopysNameIsNotRead) {
  const std::string copy = CopyOf(file);
  {
    const UniqueFd huge(open(copy.c_str(), O_WRONLY | O_CREAT | O_CLOEXEC, 0600));
    ASSERT_EQ(ftruncate(huge.Get(), off_t(2) << 30), 0);
  }
  EXPECT_EQ(ReadAs(std::nullopt, file), "800" + ForeignNote);
  EXPECT_EQ(StatOf(copy).st_size, off_t(2) << 30);
}

}  // namespace
