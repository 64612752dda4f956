/*
 * Replaces a file's contents so that a crash leaves either the whole old or the whole new content.
 * ResolveLinks first follows symbolic links to the real target. A TempFile is created exclusively
 * beside the target and receives the pieces through WriteAll. It then takes the old permission
 * bits, is flushed, closed and renamed over the target, and finally the folder is flushed. Writes,
 * flushes and renames go through the swappable AtomicFileSystemCalls table, and TempFile's
 * destructor removes the temporary file on any throw until Renamed clears its name.
 */
#include "platform/atomic_file.h"

#include <fcntl.h>
#include <limits.h>
#include <sys/stat.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <system_error>

namespace {

[[noreturn]] void Fail(int error, const std::string& what) {
  throw std::system_error(error, std::generic_category(), what);
}

// The temporary file goes in this folder so that the rename stays within one filesystem: "a/b"
// gives "a", "b" gives "." and "/b" gives "/".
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
    // A result that fills the whole buffer may be cut short, so the buffer doubles (256, 512, ...)
    // until readlink returns fewer bytes than it holds.
    if (size_t(n) < target.size()) {
      target.resize(size_t(n));
      return target;
    }
    target.resize(target.size() * 2);
  }
}

std::string TempSuffix() {
  static unsigned counter = 0;
  timespec now{};
  clock_gettime(CLOCK_REALTIME, &now);
  // Mixes the clock's nanoseconds, the process id and a per-call counter so that successive names
  // differ; O_EXCL in TempFile still decides whether a name is free.
  unsigned long long x = (unsigned long long)now.tv_nsec * 2654435761u ^
                         ((unsigned long long)getpid() << 20) ^ (++counter * 40503u);
  static const char digits[] = "abcdefghijklmnopqrstuvwxyz0123456789";
  std::string suffix;
  // Takes eight base-36 digits from the low end of x.
  for (int i = 0; i < 8; ++i) {
    suffix.push_back(digits[x % 36]);
    x /= 36;
  }
  return suffix;
}

// Owns the temporary file until it has been renamed into place: closes and removes it
// when the replacement fails half-way.
class TempFile {
 public:
  TempFile(const std::string& dir, const std::string& base, mode_t mode) {
    // The base name is cut to 200 characters to keep the hidden temporary name short.
    const std::string prefix = dir + "/." + base.substr(0, 200) + ".tmp-";
    for (int attempt = 0; attempt < 100; ++attempt) {
      name = prefix + TempSuffix();
      // O_EXCL makes an existing name fail with EEXIST instead of being reused; only that error
      // leads to another suffix, for up to 100 tries.
      fd = open(name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, mode);
      if (fd >= 0) return;
      if (errno != EEXIST) Fail(errno, "create " + name);
    }
    Fail(EEXIST, "create " + prefix + "*");
  }
  ~TempFile() {
    if (fd >= 0) close(fd);
    if (!name.empty()) unlink(name.c_str());
  }
  TempFile(const TempFile&) = delete;
  TempFile& operator=(const TempFile&) = delete;

  void Close() {
    // fd is cleared before close, so the destructor never closes it again, even when close fails
    // and this throws.
    const int f = fd;
    fd = -1;
    if (close(f) != 0) Fail(errno, "close " + name);
  }
  // Clearing the name stops the destructor from unlinking the file that now stands at the target's
  // name.
  void Renamed() { name.clear(); }

  std::string name;
  int fd = -1;
};

void WriteAll(int fd, const std::vector<std::string_view>& pieces, const std::string& name) {
  std::vector<iovec> iov;
  iov.reserve(pieces.size());
  for (std::string_view piece : pieces) {
    // Empty pieces are dropped, so every entry has a length above zero and a zero return can be
    // treated as an error.
    if (!piece.empty()) iov.push_back(iovec{const_cast<char*>(piece.data()), piece.size()});
  }
  size_t next = 0;
  while (next < iov.size()) {
    // At most IOV_MAX entries go to one call; the rest wait for later rounds.
    const int count = int(std::min<size_t>(iov.size() - next, IOV_MAX));
    ssize_t written = AtomicFileSystemCalls().Writev(fd, &iov[next], count);
    if (written < 0) {
      if (errno == EINTR) continue;
      Fail(errno, "write " + name);
    }
    if (written == 0) Fail(EIO, "write " + name);
    // Skips the fully written entries and trims the first partial one: with lengths 5 and 7 and 8
    // bytes written, the first is skipped and the second resumes 3 bytes in with 4 left.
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

}  // namespace

AtomicFileCalls& AtomicFileSystemCalls() {
  static AtomicFileCalls calls{&::writev, &::fsync, &::rename};
  return calls;
}

std::string ResolveLinks(const std::string& Path) {
  std::string current = Path;
  for (int hops = 0; hops < 40; ++hops) {
    struct stat st {};
    // A name that cannot be lstat-ed ends the walk, so a dangling link yields its missing target;
    // relative targets are joined to the link's own folder.
    if (lstat(current.c_str(), &st) != 0 || !S_ISLNK(st.st_mode)) return current;
    const std::string target = ReadLink(current);
    current = (!target.empty() && target[0] == '/') ? target : DirName(current) + "/" + target;
  }
  Fail(ELOOP, "resolve " + Path);
}

void ReplaceFileContents(const std::string& Path, const std::vector<std::string_view>& Pieces) {
  const std::string target = ResolveLinks(Path);
  struct stat st {};
  const bool exists = stat(target.c_str(), &st) == 0;
  // Only ENOENT means a new file; any other stat error stops before anything is created.
  if (!exists && errno != ENOENT) Fail(errno, "stat " + target);
  if (exists && S_ISDIR(st.st_mode)) Fail(EISDIR, "replace " + target);

  const std::string dir = DirName(target);
  // A new file is created with 0666 so that the umask applies as for any new file;
  // a replacement starts private and takes the old file's bits before it is renamed.
  TempFile temp(dir, BaseName(target), exists ? 0600 : 0666);
  WriteAll(temp.fd, Pieces, temp.name);
  // Only the permission bits (07777) are copied, not the file type.
  if (exists && fchmod(temp.fd, st.st_mode & 07777) != 0) Fail(errno, "chmod " + temp.name);
  // The data is flushed before the rename, so the target never names a file whose content is not
  // yet on disk.
  if (AtomicFileSystemCalls().Fsync(temp.fd) != 0) Fail(errno, "fsync " + temp.name);
  temp.Close();
  if (AtomicFileSystemCalls().Rename(temp.name.c_str(), target.c_str()) != 0) {
    Fail(errno, "rename " + temp.name + " to " + target);
  }
  temp.Renamed();

  // The rename itself is durable only once the folder is flushed. A failure here is
  // reported although the new content is in place: it is not known to be on disk.
  // (EINVAL: the filesystem cannot flush folders; there is nothing more to do.)
  const int dirFd = open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (dirFd < 0) Fail(errno, "open " + dir);
  const int synced = AtomicFileSystemCalls().Fsync(dirFd);
  // errno is saved before close, which may overwrite it.
  const int syncError = errno;
  close(dirFd);
  if (synced != 0 && syncError != EINVAL) Fail(syncError, "fsync " + dir);
}
