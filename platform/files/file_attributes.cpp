#include "platform/files/file_attributes.h"

#include <fcntl.h>
#include <linux/fs.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <sys/xattr.h>
#include <unistd.h>

#include <cerrno>
#include <string>
#include <vector>

#include "platform/files/unique_fd.h"

namespace {

// Puts the names of Fd's extended attributes into Names; returns false when they cannot
// be listed (a filesystem without extended attributes has none).
bool ListNames(int fd, std::vector<std::string>& names) {
  names.clear();
  std::string buffer;
  for (;;) {
    const ssize_t size = flistxattr(fd, nullptr, 0);
    if (size < 0) return errno == ENOTSUP;
    if (size == 0) return true;
    buffer.resize(size_t(size));
    const ssize_t n = flistxattr(fd, buffer.data(), buffer.size());
    if (n < 0 && errno == ERANGE) continue;  // an attribute was added meanwhile
    if (n < 0) return false;
    buffer.resize(size_t(n));
    break;
  }
  for (size_t at = 0; at < buffer.size();) {
    const size_t end = buffer.find('\0', at);
    const size_t stop = end == std::string::npos ? buffer.size() : end;
    if (stop > at) names.push_back(buffer.substr(at, stop - at));
    at = stop + 1;
  }
  return true;
}

bool GetValue(int fd, const std::string& name, std::string& value) {
  for (;;) {
    const ssize_t size = fgetxattr(fd, name.c_str(), nullptr, 0);
    if (size < 0) return false;
    value.resize(size_t(size));
    const ssize_t n = fgetxattr(fd, name.c_str(), value.data(), value.size());
    if (n < 0 && errno == ERANGE) continue;
    if (n < 0) return false;
    value.resize(size_t(n));
    return true;
  }
}

}  // namespace

bool TakeOwner(int fd, int dir, const struct stat* old) {
  struct stat want {};
  if (old) {
    want = *old;
  } else if (fstat(dir, &want) != 0 || want.st_uid == geteuid()) {
    return true;
  }
  struct stat now {};
  if (fstat(fd, &now) == 0 && now.st_uid == want.st_uid && now.st_gid == want.st_gid) return true;
  return fchown(fd, want.st_uid, want.st_gid) == 0 || !old;
}

bool CopyExtendedAttributes(int from, int to) {
  std::vector<std::string> wanted, present;
  if (!ListNames(from, wanted) || !ListNames(to, present)) return false;
  std::string value, current;
  for (const std::string& name : wanted) {
    if (!GetValue(from, name, value)) return false;
    if (GetValue(to, name, current) && current == value) continue;
    if (fsetxattr(to, name.c_str(), value.data(), value.size(), 0) != 0) return false;
  }
  for (const std::string& name : present) {
    bool keep = false;
    for (const std::string& w : wanted) keep = keep || w == name;
    if (!keep && fremovexattr(to, name.c_str()) != 0 && errno != ENODATA) return false;
  }
  return true;
}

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
