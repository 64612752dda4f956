#include "platform/files/atomic_file.h"

#include <dirent.h>
#include <fcntl.h>
#include <limits.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <new>
#include <system_error>

namespace {

// How often a rewrite starts over because the file changed under it.
constexpr int MaxAttempts = 8;
// How long a rewrite waits for another one to release the file's lock.
constexpr int LockWaitMs = 5000;

[[noreturn]] void Fail(int error, const std::string& what) {
  throw std::system_error(error, std::generic_category(), what);
}

void SleepMs(int ms) {
  timespec t{ms / 1000, long(ms % 1000) * 1000000L};
  while (nanosleep(&t, &t) != 0 && errno == EINTR) {
  }
}

std::string DirName(const std::string& path) {
  const size_t slash = path.find_last_of('/');
  if (slash == std::string::npos) return ".";
  if (slash == 0) return "/";
  return path.substr(0, slash);
}

std::string BaseName(const std::string& path) {
  const size_t slash = path.find_last_of('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

std::string ReadLink(const std::string& path) {
  std::string target(256, '\0');
  for (;;) {
    const ssize_t n = readlink(path.c_str(), target.data(), target.size());
    if (n < 0) Fail(errno, "readlink " + path);
    if (size_t(n) < target.size()) {
      target.resize(size_t(n));
      return target;
    }
    target.resize(target.size() * 2);
  }
}

constexpr char SuffixDigits[] = "abcdefghijklmnopqrstuvwxyz0123456789";
constexpr size_t SuffixLength = 8;

std::string TempSuffix() {
  static unsigned counter = 0;
  timespec now{};
  clock_gettime(CLOCK_REALTIME, &now);
  unsigned long long x = (unsigned long long)now.tv_nsec * 2654435761u ^
                         ((unsigned long long)getpid() << 20) ^ (++counter * 40503u);
  std::string suffix;
  for (size_t i = 0; i < SuffixLength; ++i) {
    suffix.push_back(SuffixDigits[x % 36]);
    x /= 36;
  }
  return suffix;
}

// The names of this file's temporary files start with this: ".NAME.tmp-", followed by
// SuffixLength letters and digits.
std::string TempPrefix(const std::string& base) { return "." + base.substr(0, 200) + ".tmp-"; }

bool IsTempName(const std::string& name, const std::string& prefix) {
  if (name.size() != prefix.size() + SuffixLength || name.compare(0, prefix.size(), prefix) != 0)
    return false;
  return name.find_first_not_of(SuffixDigits, prefix.size()) == std::string::npos;
}

// What tells one version of a file from another without reading it.
struct Identity {
  dev_t dev;
  ino_t ino;
  off_t size;
  timespec mtime, ctime;
  bool operator==(const Identity& o) const {
    return dev == o.dev && ino == o.ino && size == o.size && mtime.tv_sec == o.mtime.tv_sec &&
           mtime.tv_nsec == o.mtime.tv_nsec && ctime.tv_sec == o.ctime.tv_sec &&
           ctime.tv_nsec == o.ctime.tv_nsec;
  }
  bool operator!=(const Identity& o) const { return !(*this == o); }
  // The same version of the file's content, although the file was moved since (a move
  // sets the change time).
  bool SameContentAs(const Identity& o) const {
    return dev == o.dev && ino == o.ino && size == o.size && mtime.tv_sec == o.mtime.tv_sec &&
           mtime.tv_nsec == o.mtime.tv_nsec;
  }
};

Identity IdentityOf(const struct stat& st) {
  return Identity{st.st_dev, st.st_ino, st.st_size, st.st_mtim, st.st_ctim};
}

class Fd {
 public:
  explicit Fd(int f = -1) : fd(f) {}
  ~Fd() { Reset(); }
  Fd(const Fd&) = delete;
  Fd& operator=(const Fd&) = delete;
  void Reset(int f = -1) {
    if (fd >= 0) close(fd);
    fd = f;
  }
  int Get() const { return fd; }
  int Release() {
    const int f = fd;
    fd = -1;
    return f;
  }

 private:
  int fd;
};

long long NowMs() {
  timespec t{};
  clock_gettime(CLOCK_MONOTONIC, &t);
  return (long long)t.tv_sec * 1000 + t.tv_nsec / 1000000;
}

// Takes an exclusive flock on Fd, waiting until DeadlineMs (NowMs) for another holder.
// Returns false when it timed out. Filesystems that offer no such lock (some network
// ones) leave the file unlocked: the identity checks still notice another writer.
bool LockFile(int fd, long long deadlineMs) {
  for (int pause = 1;; pause = std::min(pause * 2, 10)) {
    if (flock(fd, LOCK_EX | LOCK_NB) == 0) return true;
    if (errno == EINTR) continue;
    if (errno != EWOULDBLOCK) return true;
    if (NowMs() >= deadlineMs) return false;
    SleepMs(pause);
  }
}

// Opens the regular file Target read-only and locks it, waiting until DeadlineMs for
// another holder, and gives its status in St. While we wait, another rewrite may replace
// the file: the lock is then on a file no longer at the name, and the new one is taken.
// Returns the descriptor, or -1 with errno (ENOENT: no file; ELOOP: a link appeared at
// the name; EWOULDBLOCK: the lock was not had in time).
int OpenLocked(const std::string& target, long long deadlineMs, struct stat& st) {
  for (;;) {
    Fd fd(open(target.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC));
    if (fd.Get() < 0) return -1;
    if (!LockFile(fd.Get(), deadlineMs)) {
      errno = EWOULDBLOCK;
      return -1;
    }
    if (fstat(fd.Get(), &st) != 0) return -1;
    struct stat named {};
    if (lstat(target.c_str(), &named) == 0 && named.st_ino == st.st_ino &&
        named.st_dev == st.st_dev) {
      return fd.Release();
    }
    if (NowMs() >= deadlineMs) {
      errno = EWOULDBLOCK;
      return -1;
    }
  }
}

// Reads the whole of Fd (a regular file whose size was Size) into Bytes. Returns 0 or the
// error number (EFBIG when it grew beyond MaxSize, ENOMEM when it does not fit).
int ReadAll(int fd, off_t size, std::string& bytes, size_t maxSize) {
  bytes.clear();
  if (size_t(size) > maxSize) return EFBIG;
  try {
    // One byte more than the size, so that the end shows without a second resize.
    bytes.resize(size_t(size) + 1);
    size_t used = 0;
    for (;;) {
      if (used == bytes.size()) {
        if (used > maxSize) {
          bytes.clear();
          return EFBIG;
        }
        bytes.resize(std::min(bytes.size() * 2, maxSize + 1));
      }
      const ssize_t n =
          AtomicFileSystemCalls().Pread(fd, bytes.data() + used, bytes.size() - used, off_t(used));
      if (n < 0 && errno == EINTR) continue;
      if (n < 0) {
        const int error = errno;
        bytes.clear();
        return error;
      }
      if (n == 0) break;
      used += size_t(n);
    }
    if (used > maxSize) {
      bytes.clear();
      return EFBIG;
    }
    bytes.resize(used);
  } catch (const std::bad_alloc&) {
    bytes.clear();
    bytes.shrink_to_fit();
    return ENOMEM;
  } catch (const std::length_error&) {
    bytes.clear();
    return ENOMEM;
  }
  return 0;
}

// True when /proc/self/fd can name an open file for linkat.
bool ProcFdUsable() { return access("/proc/self/fd", X_OK) == 0; }

// The temporary file of one rewrite, until it has been published: an unnamed file
// (O_TMPFILE) where the filesystem offers one, else a named one in the same folder. It
// is locked at once, so that no other rewrite takes it for a stale leftover. Closes and
// removes it when the rewrite fails half-way.
class TempFile {
 public:
  TempFile(const std::string& dir, const std::string& base, mode_t mode)
      : prefix(dir + "/" + TempPrefix(base)) {
    if (ProcFdUsable()) {
      fd = AtomicFileSystemCalls().OpenTemp(dir.c_str(), O_TMPFILE | O_RDWR | O_CLOEXEC, mode);
      if (fd >= 0) {
        flock(fd, LOCK_EX | LOCK_NB);  // a new inode: nobody else can hold its lock
        return;
      }
      // Kernels or filesystems without unnamed temporary files; anything else is a real
      // failure (a missing folder, no rights).
      if (errno != EOPNOTSUPP && errno != EISDIR && errno != EINVAL)
        Fail(errno, "create in " + dir);
    }
    for (int attempt = 0; attempt < 100; ++attempt) {
      name = prefix + TempSuffix();
      fd = AtomicFileSystemCalls().OpenTemp(name.c_str(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC,
                                            mode);
      if (fd < 0) {
        if (errno == EEXIST) continue;
        name.clear();
        Fail(errno, "create " + prefix + "*");
      }
      // Between the creation and the lock, a stale-file sweep of another rewrite may have
      // taken and removed it: then start over with another name.
      while (flock(fd, LOCK_EX) != 0 && errno == EINTR) {
      }
      struct stat st {};
      if (fstat(fd, &st) == 0 && st.st_nlink > 0) return;
      close(fd);
      fd = -1;
    }
    name.clear();
    Fail(EEXIST, "create " + prefix + "*");
  }
  ~TempFile() {
    if (!name.empty()) unlink(name.c_str());
    if (fd >= 0) close(fd);
  }
  TempFile(const TempFile&) = delete;
  TempFile& operator=(const TempFile&) = delete;

  // Gives an unnamed file a temporary name of its own, so that replacing a file takes
  // nothing but the rename.
  void Name() {
    if (!name.empty()) return;
    std::string linkName = NewName();
    for (int tries = 0;
         linkat(AT_FDCWD, ProcName().c_str(), AT_FDCWD, linkName.c_str(), AT_SYMLINK_FOLLOW) != 0;
         ++tries) {
      if (errno != EEXIST || tries == 100) Fail(errno, "link " + linkName);
      linkName = NewName();
    }
    name = linkName;
  }

  // Renames the (named) file over Target.
  void Replace(const std::string& target) {
    if (AtomicFileSystemCalls().Rename(name.c_str(), target.c_str()) != 0) {
      Fail(errno, "rename " + name + " to " + target);
    }
    name.clear();
  }

  // Puts the (named) file at Target in place of the version Expected of the file there.
  // Where the filesystem swaps two names in one step, it swaps them and looks at the file
  // it took away: another version (another writer replaced or rewrote the file after the
  // last look) is swapped back, and false is returned so that the edit is made again on
  // it. Elsewhere the rename replaces whatever is at Target.
  bool ReplaceVersion(const std::string& target, const Identity& expected) {
    if (AtomicFileSystemCalls().Exchange(name.c_str(), target.c_str()) != 0) {
      if (errno != EINVAL && errno != ENOSYS && errno != EOPNOTSUPP) {
        Fail(errno, "exchange " + name + " and " + target);
      }
      Replace(target);
      return true;
    }
    struct stat taken {};
    const bool expectedTaken =
        lstat(name.c_str(), &taken) == 0 && IdentityOf(taken).SameContentAs(expected);
    if (!expectedTaken && AtomicFileSystemCalls().Exchange(name.c_str(), target.c_str()) == 0) {
      return false;
    }
    // The old version, now under the temporary name. (Should the swap back fail, the new
    // content stays in place over the other version, as a plain rename would leave it.)
    unlink(name.c_str());
    name.clear();
    return true;
  }

  // Puts the file at Target, where there was none. Returns false when a file appeared
  // there meanwhile (nothing was changed then).
  bool Create(const std::string& target) {
    if (name.empty()) {
      if (linkat(AT_FDCWD, ProcName().c_str(), AT_FDCWD, target.c_str(), AT_SYMLINK_FOLLOW) == 0)
        return true;
      if (errno == EEXIST) return false;
      Fail(errno, "link " + target);
    }
    if (link(name.c_str(), target.c_str()) == 0) {
      unlink(name.c_str());
      name.clear();
      return true;
    }
    if (errno == EEXIST) return false;
    // Filesystems without hard links: rename, after a last look for a file there.
    if (errno != EPERM && errno != EOPNOTSUPP && errno != EMLINK) Fail(errno, "link " + target);
    struct stat st {};
    if (lstat(target.c_str(), &st) == 0) return false;
    Replace(target);
    return true;
  }

  int fd = -1;

 private:
  // A free temporary name for the unnamed file; linkat fails on a name that exists.
  std::string NewName() { return prefix + TempSuffix(); }
  std::string ProcName() const { return "/proc/self/fd/" + std::to_string(fd); }

  std::string prefix;
  std::string name;  // while the file has a name of its own
};

void WriteAll(int fd, const std::vector<std::string_view>& pieces, const std::string& name) {
  std::vector<iovec> iov;
  iov.reserve(pieces.size());
  for (std::string_view piece : pieces) {
    if (!piece.empty()) iov.push_back(iovec{const_cast<char*>(piece.data()), piece.size()});
  }
  size_t next = 0;
  while (next < iov.size()) {
    const int count = int(std::min<size_t>(iov.size() - next, IOV_MAX));
    ssize_t written = AtomicFileSystemCalls().Writev(fd, &iov[next], count);
    if (written < 0) {
      if (errno == EINTR) continue;
      Fail(errno, "write " + name);
    }
    if (written == 0) Fail(EIO, "write " + name);
    while (written > 0) {
      iovec& v = iov[next];
      if (size_t(written) >= v.iov_len) {
        written -= ssize_t(v.iov_len);
        ++next;
      } else {
        v.iov_base = static_cast<char*>(v.iov_base) + written;
        v.iov_len -= size_t(written);
        written = 0;
      }
    }
  }
}

// Gives the replacement the old file's owner, group and permission bits. An ordinary
// user cannot give a file away, and may set only a group of their own: then it keeps
// what the system allows. The bits come last, as a change of owner clears set-id bits.
void TakeOwnerAndMode(int fd, const struct stat& old, const std::string& name) {
  if (fchown(fd, old.st_uid, old.st_gid) != 0 && fchown(fd, uid_t(-1), old.st_gid) != 0) {
    // Neither the owner nor the group could be kept: the file stays the caller's own.
  }
  if (fchmod(fd, old.st_mode & 07777) != 0) Fail(errno, "chmod " + name);
}

// Removes the temporary files of earlier rewrites of Base that crashed: files of our
// naming pattern whose lock nobody holds (every running rewrite holds the lock of its
// own). Nothing is reported: the folder may not be readable, and a leftover is harmless.
void RemoveStaleTempFiles(const std::string& dir, const std::string& base) {
  DIR* d = opendir(dir.c_str());
  if (!d) return;
  const std::string prefix = TempPrefix(base);
  while (const dirent* entry = readdir(d)) {
    const std::string name = entry->d_name;
    if (!IsTempName(name, prefix)) continue;
    const std::string path = dir + "/" + name;
    Fd fd(open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC));
    if (fd.Get() < 0 || flock(fd.Get(), LOCK_EX | LOCK_NB) != 0) continue;
    struct stat opened {
    }, named{};
    if (fstat(fd.Get(), &opened) == 0 && S_ISREG(opened.st_mode) &&
        lstat(path.c_str(), &named) == 0 && named.st_ino == opened.st_ino &&
        named.st_dev == opened.st_dev) {
      unlink(path.c_str());
    }
  }
  closedir(d);
}

}  // namespace

AtomicFileCalls& AtomicFileSystemCalls() {
  static AtomicFileCalls calls{
      &::writev,
      &::fsync,
      &::rename,
      [](const char* path, int flags, mode_t mode) { return ::open(path, flags, mode); },
      &::pread,
      [](const char* from, const char* to) {
        return ::renameat2(AT_FDCWD, from, AT_FDCWD, to, RENAME_EXCHANGE);
      }};
  return calls;
}

std::string ResolveLinks(const std::string& Path) {
  std::string current = Path;
  for (int hops = 0; hops < 40; ++hops) {
    struct stat st {};
    if (lstat(current.c_str(), &st) != 0 || !S_ISLNK(st.st_mode)) return current;
    const std::string target = ReadLink(current);
    current = (!target.empty() && target[0] == '/') ? target : DirName(current) + "/" + target;
  }
  Fail(ELOOP, "resolve " + Path);
}

int ReadWholeFile(const std::string& Path, std::string& Bytes, size_t MaxSize) {
  Bytes.clear();
  Fd fd(open(Path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK));
  if (fd.Get() < 0) return errno;
  struct stat st {};
  if (fstat(fd.Get(), &st) != 0) return errno;
  if (S_ISDIR(st.st_mode)) return EISDIR;
  if (!S_ISREG(st.st_mode)) return EINVAL;
  return ReadAll(fd.Get(), st.st_size, Bytes, MaxSize);
}

void RewriteFile(const std::string& Path, std::string Buffer, size_t MaxSize,
                 const FileEditor& Edit) {
  const long long lockDeadline = NowMs() + LockWaitMs;
  for (int attempt = 0;; ++attempt) {
    if (attempt == MaxAttempts) Fail(EAGAIN, "the file keeps changing: " + Path);
    // Another writer is busy with the file: give it a moment, varied so that two
    // rewrites that met once do not meet again.
    if (attempt > 0) SleepMs((1 << (attempt - 1)) + int(getpid() % 3));

    const std::string target = ResolveLinks(Path);
    const std::string dir = DirName(target);

    // The file as it is now, locked, with its identity before and after the read.
    struct stat before {};
    const Fd file(OpenLocked(target, lockDeadline, before));
    const bool exists = file.Get() >= 0;
    if (!exists && errno == ELOOP) continue;  // a link has appeared at the name
    if (!exists && errno != ENOENT) Fail(errno, "open " + target);
    if (exists) {
      if (S_ISDIR(before.st_mode)) Fail(EISDIR, "rewrite " + target);
      if (!S_ISREG(before.st_mode)) Fail(EINVAL, "rewrite " + target);
      // The companion's profile functions fail on a file they may not write, however the
      // folder would allow replacing it.
      if (faccessat(AT_FDCWD, target.c_str(), W_OK, AT_EACCESS) != 0) {
        Fail(errno, "access " + target);
      }
      if (const int error = ReadAll(file.Get(), before.st_size, Buffer, MaxSize)) {
        Fail(error, "read " + target);
      }
      // Written while we read: the identity moved, or (a rewrite within the timestamps'
      // granularity) the bytes read do not make up the size.
      struct stat after {};
      if (fstat(file.Get(), &after) != 0) Fail(errno, "stat " + target);
      if (IdentityOf(after) != IdentityOf(before) || Buffer.size() != size_t(before.st_size))
        continue;
    } else {
      Buffer.clear();
    }

    const std::optional<std::vector<std::string_view>> pieces = Edit(std::move(Buffer), exists);
    Buffer = std::string();
    if (!pieces) return;

    // A new file is created with 0666 so that the umask applies as for any new file;
    // a replacement starts private and takes the old file's owner and bits.
    TempFile temp(dir, BaseName(target), exists ? 0600 : 0666);
    WriteAll(temp.fd, *pieces, target);
    if (exists) TakeOwnerAndMode(temp.fd, before, target);
    if (AtomicFileSystemCalls().Fsync(temp.fd) != 0) Fail(errno, "fsync " + target);

    // Everything the rename needs is had before it, the folder too, so that after the
    // rename only a real I/O error can still fail. A folder that may be written and
    // searched but not read cannot be opened for its flush: the rename then becomes
    // durable with the filesystem's next flush of its own.
    const Fd folder(open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));

    if (exists) {
      temp.Name();
      // Last look, right before the rename: another writer (in place, or through a
      // rename of its own) since our read means our content is out of date.
      struct stat now {};
      if (lstat(target.c_str(), &now) != 0 || IdentityOf(now) != IdentityOf(before)) continue;
      if (!temp.ReplaceVersion(target, IdentityOf(before))) continue;
    } else if (!temp.Create(target)) {
      continue;  // a file was created at the name meanwhile
    }

    // The rename itself is durable only once the folder is flushed. (EINVAL: the
    // filesystem cannot flush folders; there is nothing more to do.)
    if (folder.Get() >= 0 && AtomicFileSystemCalls().Fsync(folder.Get()) != 0 && errno != EINVAL) {
      Fail(errno, "fsync " + dir);
    }
    RemoveStaleTempFiles(dir, BaseName(target));
    return;
  }
}
