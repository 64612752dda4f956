#include "platform/files/temp_file.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/random.h>
#include <sys/stat.h>
#include <time.h>
#include <unistd.h>

#include <cerrno>

#include "platform/files/fail.h"
#include "platform/files/file_attributes.h"
#include "platform/files/system_calls_p.h"
#include "platform/files/unique_dir.h"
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

TempFile::TempFile(int Dir, const std::string& FolderName, const std::string& base, mode_t mode,
                   bool replacing)
    : dir(Dir), folderName(FolderName), prefix(TempPrefix(base)) {
  const bool keepsNames = FolderKeepsNames(dir);
  if (keepsNames && replacing) Fail(EPERM, "replace a file in the append-only " + folderName);
  if (ProcFdUsable()) {
    file.Reset(AtomicFileSystemCalls().OpenTemp(dir, ".", O_TMPFILE | O_RDWR | O_CLOEXEC, mode));
    const int error = errno;
    if (file.Get() >= 0) {
      flock(file.Get(), LOCK_EX | LOCK_NB);  // a new inode: nobody else can hold its lock
      if (!replacing) TakeOwner(file.Get(), dir, nullptr);
      return;
    }
    // Kernels or filesystems without unnamed temporary files; anything else is a real
    // failure (a missing folder, no rights).
    if (error != EOPNOTSUPP && error != EISDIR && error != EINVAL) {
      Fail(error, "create in " + folderName);
    }
  }
  if (keepsNames) Fail(EPERM, "create a temporary file in the append-only " + folderName);
  for (int attempt = 0; attempt < 100; ++attempt) {
    name = NewName();
    file.Reset(AtomicFileSystemCalls().OpenTemp(dir, name.c_str(),
                                                O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, mode));
    if (file.Get() < 0) {
      const int error = errno;
      if (error == EEXIST) continue;
      name.clear();
      Fail(error, "create " + folderName + "/" + prefix + "*");
    }
    // Between the creation and the lock, a stale-file sweep of another rewrite may have
    // taken and removed it: then start over with another name.
    while (flock(file.Get(), LOCK_EX) != 0 && errno == EINTR) {
    }
    struct stat st {};
    if (fstat(file.Get(), &st) == 0 && st.st_nlink > 0) {
      if (!replacing) TakeOwner(file.Get(), dir, nullptr);
      return;
    }
    file.Reset();
  }
  name.clear();
  Fail(EEXIST, "create " + folderName + "/" + prefix + "*");
}

TempFile::~TempFile() {
  if (!name.empty()) unlinkat(dir, name.c_str(), 0);
}

void TempFile::Name() {
  if (!name.empty()) return;
  const std::string proc = ProcName();
  std::string linkName = NewName();
  for (int tries = 0; linkat(AT_FDCWD, proc.c_str(), dir, linkName.c_str(), AT_SYMLINK_FOLLOW) != 0;
       ++tries) {
    const int error = errno;
    if (error != EEXIST || tries == 100) Fail(error, "link " + folderName + "/" + linkName);
    linkName = NewName();
  }
  name = linkName;
}

void TempFile::Replace(const std::string& target) {
  if (AtomicFileSystemCalls().Rename(dir, name.c_str(), target.c_str()) != 0) {
    const int error = errno;
    Fail(error, "rename " + name + " to " + target + " in " + folderName);
  }
  name.clear();
}

bool TempFile::ReplaceVersion(const std::string& target, const FileIdentity& expected) {
  if (AtomicFileSystemCalls().Exchange(dir, name.c_str(), target.c_str()) != 0) {
    const int error = errno;
    if (error != EINVAL && error != ENOSYS && error != EOPNOTSUPP) {
      Fail(error, "exchange " + name + " and " + target + " in " + folderName);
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
    const std::string proc = ProcName();
    if (linkat(AT_FDCWD, proc.c_str(), dir, target.c_str(), AT_SYMLINK_FOLLOW) == 0) return true;
    const int error = errno;
    if (error == EEXIST) return false;
    Fail(error, "link " + target + " in " + folderName);
  }
  if (linkat(dir, name.c_str(), dir, target.c_str(), 0) == 0) {
    unlinkat(dir, name.c_str(), 0);
    name.clear();
    return true;
  }
  const int error = errno;
  if (error == EEXIST) return false;
  // Filesystems without hard links: rename, after a last look for a file there.
  if (error != EPERM && error != EOPNOTSUPP && error != EMLINK) {
    Fail(error, "link " + target + " in " + folderName);
  }
  struct stat st {};
  if (fstatat(dir, target.c_str(), &st, AT_SYMLINK_NOFOLLOW) == 0) return false;
  Replace(target);
  return true;
}

std::string TempFile::NewName() const { return prefix + TempSuffix(); }

std::string TempFile::ProcName() const { return "/proc/self/fd/" + std::to_string(file.Get()); }

void RemoveStaleTempFiles(int dir, const std::string& base) {
  UniqueFd readable(openat(dir, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  if (readable.Get() < 0) return;
  const UniqueDir d(fdopendir(readable.Get()));
  if (!d) return;
  readable.Release();  // the stream owns it now
  const std::string prefix = TempPrefix(base);
  const time_t now = time(nullptr);
  while (const dirent* entry = readdir(d.get())) {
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
}
