// Root saving into a user's folders (sudo -E keeps the user's HOME): links the user put
// on the way, the folder swapped for a link while root saves, and read-only files. Root
// must not be led to write or create anything outside the user's own files. The user is
// nobody; every test needs root and skips without it.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <stdio.h>
#include <sys/stat.h>
#include <unistd.h>

#include <functional>
#include <iostream>
#include <set>
#include <string>

#include "platform/profile/ini_file.h"
#include "support/child_process.h"
#include "support/ini_test_util.h"
#include "support/save_test_util.h"

namespace {

// A user's home (nobody's folder) and a folder of root's own, side by side.
class RootFoldersTest : public ::testing::Test {
 protected:
  void SetUp() override {
    if (geteuid() != 0) GTEST_SKIP() << "needs root, saving into the user nobody's folder";
    ASSERT_EQ(chmod(tmp.Path().c_str(), 0755), 0);
    ASSERT_EQ(mkdir(home.c_str(), 0755), 0);
    ASSERT_EQ(chown(home.c_str(), NobodyUid, NobodyGid), 0);
    ASSERT_EQ(mkdir(rootOnly.c_str(), 0700), 0);
    WriteBytes(rootFile, Original);
    ASSERT_EQ(chmod(rootFile.c_str(), 0600), 0);
  }

  // Puts a link Name -> Target owned by Owner into the home.
  std::string Link(const std::string& name, const std::string& target, uid_t owner) {
    const std::string path = home + "/" + name;
    EXPECT_EQ(symlink(target.c_str(), path.c_str()), 0) << path;
    EXPECT_EQ(lchown(path.c_str(), owner, owner ? NobodyGid : 0), 0) << path;
    return path;
  }

  // A file of the user's own in the home.
  std::string UsersFile(const std::string& name) {
    const std::string path = home + "/" + name;
    WriteBytes(path, Original);
    EXPECT_EQ(chown(path.c_str(), NobodyUid, NobodyGid), 0);
    return path;
  }

  TempFolder tmp;
  const std::string home = tmp / "home";
  const std::string rootOnly = tmp / "root";
  const std::string rootFile = rootOnly + "/secret.ini";
};

// A link at the file's name is followed only when it belongs to root or the user running
// the save, or to the owner of what it points to; for each link of a chain. Otherwise the
// save reports the error, and root's file, or a file root was led to create, stays as it
// was (or missing).
TEST_F(RootFoldersTest, LinksAtTheFileNameAreFollowedOnlyWhereTheirOwnerMayLeadRoot) {
  struct Case {
    const char* name;
    std::function<std::string()> make;  // returns the name to save to
    bool saved;
  };
  const Case cases[] = {
      {"UsersLinkToRootsFile", [&] { return Link("a", rootFile, NobodyUid); }, false},
      {"UsersDanglingLinkIntoRootsFolder",
       [&] { return Link("b", rootOnly + "/created.ini", NobodyUid); }, false},
      {"UsersDanglingLinkIntoTheirOwnFolder",
       [&] { return Link("c", home + "/created.ini", NobodyUid); }, false},
      {"UsersChainEndingAtRootsFile",
       [&] {
         Link("d2", rootFile, NobodyUid);
         return Link("d1", "d2", NobodyUid);
       },
       false},
      {"UsersLinkToRootsLinkToRootsFile",
       [&] {
         Link("e2", rootFile, 0);
         return Link("e1", "e2", NobodyUid);
       },
       false},
      {"UsersLinkThroughALinkedFolderToRootsFile",
       [&] {
         Link("f-dir", rootOnly, NobodyUid);
         return Link("f", "f-dir/secret.ini", NobodyUid);
       },
       false},
      {"UsersLinkToUsersFile",
       [&] {
         UsersFile("g.ini");
         return Link("g", "g.ini", NobodyUid);
       },
       true},
      {"UsersChainToUsersFile",
       [&] {
         UsersFile("h.ini");
         Link("h2", home + "/h.ini", NobodyUid);
         return Link("h1", "h2", NobodyUid);
       },
       true},
      {"RootsLinkToRootsFile", [&] { return Link("i", rootFile, 0); }, true},
      {"RootsDanglingLink", [&] { return Link("j", rootOnly + "/new.ini", 0); }, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    WriteBytes(rootFile, Original);
    const std::string name = c.make();
    const std::set<std::string> rootNames = FolderNames(rootOnly);
    EXPECT_EQ(SaveWidth(name, 1), c.saved ? "saved" : "Unable to write to " + name);
    if (c.saved) {
      EXPECT_EQ(GetPrivateProfileString("MAINWINDOW", "WIDTH", "", name), "1");
    } else {
      EXPECT_EQ(ReadBytes(rootFile), Original);
      EXPECT_EQ(FolderNames(rootOnly), rootNames);
      EXPECT_FALSE(Exists(home + "/created.ini"));
    }
    EXPECT_TRUE(S_ISLNK(StatOf(name).st_mode)) << "the link stays";
  }
  EXPECT_EQ(StatOf(home + "/g.ini").st_uid, NobodyUid);
  EXPECT_EQ(StatOf(home + "/h.ini").st_uid, NobodyUid);
  for (const std::string& name : FolderNames(home)) {
    EXPECT_EQ(name.find(".tmp-"), std::string::npos) << name;
  }
}

// The user may still use their own links: nobody saving through nobody's link to
// nobody's file, and through root's link.
TEST_F(RootFoldersTest, TheUserFollowsTheirOwnLinksAndRoots) {
  UsersFile("own.ini");
  const std::string own = Link("own", "own.ini", NobodyUid);
  const std::string roots = Link("roots", "own.ini", 0);
  const auto report = InChild(
      [&] {
        const std::string first = SaveWidth(own, 1);
        return first + "," + SaveWidth(roots, 2);
      },
      true);
  ASSERT_TRUE(report);
  EXPECT_EQ(*report, "saved,saved");
  EXPECT_EQ(GetPrivateProfileString("MAINWINDOW", "WIDTH", "", home + "/own.ini"), "2");
}

// A link of the user's in the folders on the way counts as one at the file's name: it
// may lead root into the user's own folders, not into root's.
TEST_F(RootFoldersTest, LinkedFoldersOfTheUserLeadOnlyToTheirOwnFolders) {
  ASSERT_EQ(mkdir((home + "/real").c_str(), 0755), 0);
  ASSERT_EQ(chown((home + "/real").c_str(), NobodyUid, NobodyGid), 0);
  const std::string toOwn = Link("cfg-own", home + "/real", NobodyUid) + "/tarnel_fb.ini";
  const std::string toRoots = Link("cfg-root", rootOnly, NobodyUid) + "/secret.ini";
  EXPECT_EQ(SaveWidth(toOwn, 1), "saved");
  EXPECT_EQ(StatOf(home + "/real/tarnel_fb.ini").st_uid, NobodyUid);
  EXPECT_EQ(SaveWidth(toRoots, 1), "Unable to write to " + toRoots);
  EXPECT_EQ(ReadBytes(rootFile), Original);
}

// While root saves again and again, the user swaps the settings folder for a link to a
// folder of root's and back, many times a millisecond. Every step of a save works in the
// folder it opened, so nothing lands in root's folder: no file, no temporary file, no
// recovery copy, and root's file there is not changed; the user's folder holds their
// file, owned by them. Once with a new file that is then replaced, once with a file that
// has a second name and so is written in place behind a recovery copy.
TEST_F(RootFoldersTest, FolderSwappedForALinkDuringSavesLeadsNothingElsewhere) {
  for (const bool inPlace : {false, true}) {
    SCOPED_TRACE(inPlace ? "write in place" : "replace");
    const std::string folder = home + (inPlace ? "/TarnelInPlace" : "/Tarnel");
    ASSERT_EQ(mkdir(folder.c_str(), 0700), 0);
    ASSERT_EQ(chown(folder.c_str(), NobodyUid, NobodyGid), 0);
    const std::string file = folder + "/tarnel_fb.ini";
    std::set<std::string> names{"tarnel_fb.ini"};
    if (inPlace) {
      WriteBytes(file, Original);
      ASSERT_EQ(chown(file.c_str(), NobodyUid, NobodyGid), 0);
      ASSERT_EQ(link(file.c_str(), (folder + "/second.ini").c_str()), 0);
      names.insert("second.ini");
    }
    WriteBytes(rootOnly + "/tarnel_fb.ini", Original);
    const std::string swap = Link(inPlace ? "swapInPlace" : "swap", rootOnly, NobodyUid);
    ChildGuard swapper = StartChild([&] {
      if (setresgid(NobodyGid, NobodyGid, NobodyGid) != 0 ||
          setresuid(NobodyUid, NobodyUid, NobodyUid) != 0)
        _exit(1);
      for (;;) {
        renameat2(AT_FDCWD, folder.c_str(), AT_FDCWD, swap.c_str(), RENAME_EXCHANGE);
        usleep(20);
      }
    });
    int saved = 0, refused = 0;
    for (int i = 1; saved < 20 && i <= 5000; ++i) {
      const std::string report = SaveWidth(file, i);
      if (report == "saved") {
        ++saved;
      } else {
        ++refused;
        ASSERT_EQ(report, "Unable to write to " + file);
      }
    }
    EXPECT_EQ(swapper.Kill(), -SIGKILL);
    std::cout << "saves: " << saved << " saved, " << refused << " refused\n";
    EXPECT_EQ(saved, 20);
    EXPECT_EQ(FolderNames(rootOnly), (std::set<std::string>{"secret.ini", "tarnel_fb.ini"}));
    EXPECT_EQ(ReadBytes(rootOnly + "/tarnel_fb.ini"), Original);
    // The swapper may have stopped with the two names exchanged.
    const std::string real = S_ISDIR(StatOf(folder).st_mode) ? folder : swap;
    EXPECT_EQ(FolderNames(real), names);
    EXPECT_EQ(StatOf(real + "/tarnel_fb.ini").st_uid, NobodyUid);
    EXPECT_EQ(StatOf(real + "/tarnel_fb.ini").st_gid, NobodyGid);
    if (inPlace) {
      EXPECT_EQ(StatOf(real + "/tarnel_fb.ini").st_nlink, 2u);
    }
  }
}

// What root creates in a user's folder is the user's: owner and group of the folder.
// In root's own folder it stays root's.
TEST_F(RootFoldersTest, NewFileInTheUsersFolderIsTheUsers) {
  const std::string file = home + "/tarnel_fb.ini";
  EXPECT_EQ(SaveWidth(file, 1), "saved");
  EXPECT_EQ(StatOf(file).st_uid, NobodyUid);
  EXPECT_EQ(StatOf(file).st_gid, NobodyGid);
  const auto report = InChild([&] { return SaveWidth(file, 2); }, true);
  ASSERT_TRUE(report);
  EXPECT_EQ(*report, "saved");

  EXPECT_EQ(SaveWidth(rootOnly + "/new.ini", 1), "saved");
  EXPECT_EQ(StatOf(rootOnly + "/new.ini").st_uid, 0u);
}

// A file without any write bit is refused to root too, as to anyone; one that its owner
// may write is saved by root.
TEST_F(RootFoldersTest, FileWithoutWriteBitsIsRefusedToRootToo) {
  struct Case {
    mode_t mode;
    uid_t owner;
    bool saved;
  };
  const Case cases[] = {{0444, 0, false},         {0400, 0, false},        {0444, NobodyUid, false},
                        {0000, NobodyUid, false}, {0644, NobodyUid, true}, {0200, NobodyUid, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << std::oct << c.mode << " owner " << std::dec << c.owner);
    const std::string file = home + "/tarnel_fb.ini";
    WriteBytes(file, Original);
    ASSERT_EQ(chown(file.c_str(), c.owner, c.owner ? NobodyGid : 0), 0);
    ASSERT_EQ(chmod(file.c_str(), c.mode), 0);
    EXPECT_EQ(SaveWidth(file, 1), c.saved ? "saved" : "Unable to write to " + file);
    if (!c.saved) {
      EXPECT_EQ(ReadBytes(file), Original);
    }
    EXPECT_EQ(StatOf(file).st_mode & 07777, c.mode);
    EXPECT_EQ(FolderNames(home), std::set<std::string>{"tarnel_fb.ini"});
  }
}

}  // namespace
