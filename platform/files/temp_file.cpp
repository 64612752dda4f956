#include "platform/files/temp_file.h"

#include <dirent.h>
#include <fcntl.h>
#include <linux/fs.h>
#include <sys/file.h>
#include <sys/ioctl.h>
#include <sys/random.h>
#include <sys/stat.h>
#include <time.h>
#include <unistd.h>

#include <cerrno>

#include "platform/files/fail.h"
#include "platform/files/file_attributes.h"
#include "platform/files/system_calls_p.h"
#include "platform/files/unique_fd.h"

namespace {

constexpr char SuffixDigits[] = "0123456789abcdef";
constexpr size_t SuffixLength = 12;

std::string TempSuffix() {
  static unsigned counter = 0;
  unsigned long long x = 0;
  if (getrandom(&x, sizeof x, GRND_NONBLOCK) != ssize_t(sizeof x)) {
    timespec now{};
    clock_gettime(CLOCK_REALTIME, &now);
    x = (unsigned long long)now.tv_nsec * 2654435761u ^ ((unsigned long long)getpid() << 20);
  }
  x ^= ++counter * 40503u;
  std::string suffix;
  for (size_t i = 0; i < SuffixLength; ++i, x >>= 4) suffix.push_back(SuffixDigits[x & 15]);
  return suffix;
}

// The names of this file's temporary files start with this: ".NAME.tmp-okno_tarnel-",
// followed by SuffixLength hexadecimal digits. A person's own file is not named so by
// accident.
std::string TempPrefix(const std::string& base) {
  return "." + base.substr(0, 200) + ".tmp-okno_tarnel-";
}

bool IsTempName(const std::string& name, const std::string& prefix) {
  if (name.size() != prefix.size() + SuffixLength || name.compare(0, prefix.size(), prefix) != 0)
    return false;
  return name.find_first_not_of(SuffixDigits, prefix.size()) == std::string::npos;
}

// True when /proc/self/fd can name an open file for linkat.
bool ProcFdUsable() { return access("/proc/self/fd", X_OK) == 0; }

}  // namespace

bool FolderKeepsNames(int dir) {
  constexpr unsigned long long marks = STATX_ATTR_APPEND | STATX_ATTR_IMMUTABLE;
  struct statx sx {};
  if (statx(dir, "", AT_EMPTY_PATH | AT_STATX_SYNC_AS_STAT, STATX_TYPE, &sx) == 0 &&
      (sx.stx_attributes_mask & marks) == marks) {
    return (sx.stx_attributes & marks) != 0;
  }
  // Filesystems that do not report the marks through statx may still have them.
  const UniqueFd readable(openat(dir, ".", O_RDONLY | O_DIRECTORY | O_NONBLOCK | O_CLOEXEC));
  int flags = 0;
  return readable.Get() >= 0 && ioctl(readable.Get(), FS_IOC_GETFLAGS, &flags) == 0 &&
         (flags & (FS_APPEND_FL | FS_IMMUTABLE_FL)) != 0;
}

TempFile::TempFile(int dir, const std::string& folderName, const std::string& base, mode_t mode,
                   bool replacing)
    : dir(dir), folderName(folderName), prefix(TempPrefix(base)) {
  const bool keepsNames = FolderKeepsNames(dir);
  if (keepsNames && replacing) Fail(EPERM, "replace a file in the append-only " + folderName);
  if (ProcFdUsable()) {
    fd = AtomicFileSystemCalls().OpenTemp(dir, ".", O_TMPFILE | O_RDWR | O_CLOEXEC, mode);
    if (fd >= 0) {
      flock(fd, LOCK_EX | LOCK_NB);  // a new inode: nobody else can hold its lock
      if (!replacing) TakeOwner(fd, dir, nullptr);
      return;
    }
    // Kernels or filesystems without unnamed temporary files; anything else is a real
    // failure (a missing folder, no rights).
    if (errno != EOPNOTSUPP && errno != EISDIR && errno != EINVAL) {
      Fail(errno, "create in ", folderName);
    }
  }
  if (keepsNames) Fail(EPERM, "create a temporary file in the append-only " + folderName);
  for (int attempt = 0; attempt < 100; ++attempt) {
    name = NewName();
    fd = AtomicFileSystemCalls().OpenTemp(dir, name.c_str(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC,
                                          mode);
    if (fd < 0) {
      if (errno == EEXIST) continue;
      name.clear();
      Fail(errno, "create ", folderName, "/", prefix, "*");
    }
    // Between the creation and the lock, a stale-file sweep of another rewrite may have
    // taken and removed it: then start over with another name.
    while (flock(fd, LOCK_EX) != 0 && errno == EINTR) {
    }
    struct stat st {};
    if (fstat(fd, &st) == 0 && st.st_nlink > 0) {
      if (!replacing) TakeOwner(fd, dir, nullptr);
      return;
    }
    close(fd);
    fd = -1;
  }
  name.clear();
  Fail(EEXIST, "create " + folderName + "/" + prefix + "*");
}

TempFile::~TempFile() {
  if (!name.empty()) unlinkat(dir, name.c_str(), 0);
  if (fd >= 0) close(fd);
}

void TempFile::Name() {
  if (!name.empty()) return;
  std::string linkName = NewName();
  for (int tries = 0;
       linkat(AT_FDCWD, ProcName().c_str(), dir, linkName.c_str(), AT_SYMLINK_FOLLOW) != 0;
       ++tries) {
    if (errno != EEXIST || tries == 100) Fail(errno, "link ", folderName, "/", linkName);
    linkName = NewName();
  }
  name = linkName;
}

void TempFile::Replace(const std::string& target) {
  if (AtomicFileSystemCalls().Rename(dir, name.c_str(), target.c_str()) != 0) {
    Fail(errno, "rename ", name, " to ", target, " in ", folderName);
  }
  name.clear();
}

bool TempFile::ReplaceVersion(const std::string& target, const FileIdentity& expected) {
  if (AtomicFileSystemCalls().Exchange(dir, name.c_str(), target.c_str()) != 0) {
    if (errno != EINVAL && errno != ENOSYS && errno != EOPNOTSUPP) {
      Fail(errno, "exchange ", name, " and ", target, " in ", folderName);
    }
    Replace(target);
    return true;
  }
  struct stat taken {};
  const bool expectedTaken = fstatat(dir, name.c_str(), &taken, AT_SYMLINK_NOFOLLOW) == 0 &&
                             IdentityOf(taken).SameContentAs(expected);
  if (!expectedTaken && AtomicFileSystemCalls().Exchange(dir, name.c_str(), target.c_str()) == 0) {
    return false;
  }
  // The old version, now under the temporary name. (Should the swap back fail, the new
  // content stays in place over the other version, as a plain rename would leave it.)
  unlinkat(dir, name.c_str(), 0);
  name.clear();
  return true;
}

bool TempFile::Create(const std::string& target) {
  if (name.empty()) {
    if (linkat(AT_FDCWD, ProcName().c_str(), dir, target.c_str(), AT_SYMLINK_FOLLOW) == 0)
      return true;
    if (errno == EEXIST) return false;
    Fail(errno, "link ", target, " in ", folderName);
  }
  if (linkat(dir, name.c_str(), dir, target.c_str(), 0) == 0) {
    unlinkat(dir, name.c_str(), 0);
    name.clear();
    return true;
  }
  if (errno == EEXIST) return false;
  // Filesystems without hard links: rename, after a last look for a file there.
  if (errno != EPERM && errno != EOPNOTSUPP && errno != EMLINK) {
    Fail(errno, "link ", target, " in ", folderName);
  }
  struct stat st {};
  if (fstatat(dir, target.c_str(), &st, AT_SYMLINK_NOFOLLOW) == 0) return false;
  Replace(target);
  return true;
}

std::string TempFile::NewName() const { return prefix + TempSuffix(); }

std::string TempFile::ProcName() const { return "/proc/self/fd/" + std::to_string(fd); }

void RemoveStaleTempFiles(int dir, const std::string& base) {
  const int readable = openat(dir, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (readable < 0) return;
  DIR* d = fdopendir(readable);
  if (!d) {
    close(readable);
    return;
  }
  const std::string prefix = TempPrefix(base);
  const time_t now = time(nullptr);
  while (const dirent* entry = readdir(d)) {
    const std::string name = entry->d_name;
    if (!IsTempName(name, prefix)) continue;
    UniqueFd fd(openat(dir, name.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC));
    if (fd.Get() < 0 || flock(fd.Get(), LOCK_EX | LOCK_NB) != 0) continue;
    struct stat opened {
    }, named{};
    if (fstat(fd.Get(), &opened) == 0 && S_ISREG(opened.st_mode) &&
        now - opened.st_mtim.tv_sec >= StaleTempFileSeconds &&
        fstatat(dir, name.c_str(), &named, AT_SYMLINK_NOFOLLOW) == 0 &&
        named.st_ino == opened.st_ino && named.st_dev == opened.st_dev) {
      unlinkat(dir, name.c_str(), 0);
    }
  }
  closedir(d);
}
