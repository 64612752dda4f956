// Helpers of the INI tests: UTF-16LE text from ASCII/UTF-8, a small tmpfs of our own for
// faults that stop root too, and the guard of swapped system calls.
#ifndef OKNO_TESTS_SUPPORT_INI_TEST_UTIL_H
#define OKNO_TESTS_SUPPORT_INI_TEST_UTIL_H

#include <dirent.h>
#include <sched.h>
#include <stdlib.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <set>
#include <string>

#include "platform/files/system_calls_p.h"
#include "platform/profile/ini_codec.h"
#include "support/temp_folder.h"

// Text as UTF-16LE bytes, without a byte-order mark.
inline std::string U16(const std::string& utf8) {
  std::string bytes;
  for (char16_t unit : Utf8ToUtf16(utf8)) {
    bytes.push_back(char(unit & 0xFF));
    bytes.push_back(char(unit >> 8));
  }
  return bytes;
}

inline const std::string Utf16Mark = "\xFF\xFE";

// Mounts a tmpfs with Options on Folder in a mount namespace of this process only.
// Returns false where that is not allowed (no CAP_SYS_ADMIN, e.g. in a container).
inline bool MountPrivateTmpfs(const std::string& folder, const std::string& options) {
  static bool unshared = false;
  if (!unshared) {
    if (unshare(CLONE_NEWNS) != 0) return false;
    if (mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0) return false;
    unshared = true;
  }
  return mount("okno-test", folder.c_str(), "tmpfs", 0, options.c_str()) == 0;
}

// Puts the system's calls back after a test swapped some of them.
class CallsGuard {
 public:
  CallsGuard() : saved(AtomicFileSystemCalls()) {}
  ~CallsGuard() { AtomicFileSystemCalls() = saved; }

 private:
  FileSystemCalls saved;
};

#endif  // OKNO_TESTS_SUPPORT_INI_TEST_UTIL_H
