/*
 * Finds the recovery copy of a file and keeps the mark that leads readers of the file's other
 * names to the copy's folder. FindRecoveryCopy first looks beside the file through Look, and
 * follows the mark only when nothing trusted or unreachable is there. Look judges the copy by its
 * name, then opens it and judges the open file again, so that a swap between the two steps cannot
 * slip in another file. MarkFile names the folder through FullNameOf, and where it cannot mark,
 * asks AllNamesIn whether that matters.
 */
#include "platform/files/recovery_trust.h"

#include <dirent.h>
#include <fcntl.h>
#include <limits.h>
#include <sys/xattr.h>
#include <unistd.h>

#include <cerrno>
#include <system_error>
#include <utility>

#include "platform/files/fail.h"
#include "platform/files/file_attributes.h"
#include "platform/files/system_calls_p.h"
#include "platform/files/unique_dir.h"
#include "platform/files/unique_fd.h"

namespace {

// The attribute that leads the readers of a file's other names to the folder of its copy.
const char* const MarkName = "user.okno_tarnel.recovery";

// The full name of the folder Dir, for the mark; empty when it has none to give.
std::string FullNameOf(int dir) {
  char name[PATH_MAX + 1];
  const std::string link = "/proc/self/fd/" + std::to_string(dir);
  // readlink does not end the name with a NUL, so only its N bytes are used; link text that is not
  // an absolute path gives no name.
  const ssize_t n = readlink(link.c_str(), name, PATH_MAX);
  if (n <= 0 || name[0] != '/') return std::string();
  return std::string(name, size_t(n));
}

// Whether all Links names of the file Ino are in the folder Dir.
bool AllNamesIn(int dir, ino_t ino, nlink_t links) {
  // A fresh descriptor for the stream, so that reading and closing it leaves Dir as it is.
  UniqueFd fd(openat(dir, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  if (fd.Get() < 0) return false;
  const UniqueDir folder(fdopendir(fd.Get()));
  if (!folder) return false;
  // Without the release the descriptor would be closed twice.
  fd.Release();  // the stream owns the descriptor now
  nlink_t found = 0;
  while (const dirent* entry = readdir(folder.get())) {
    struct stat st {};
    // d_ino only picks candidates; fstatat confirms each one.
    if (entry->d_ino == ino && fstatat(dir, entry->d_name, &st, AT_SYMLINK_NOFOLLOW) == 0 &&
        st.st_ino == ino)
      ++found;
  }
  // The count must match exactly: with 3 links and 2 found here, one name lies elsewhere.
  return found == links;
}

// Looks at the name of the recovery copy of the file Fd (status St) in the folder Dir,
// trusting it as FindRecoveryCopy says.
void Look(FoundCopy& found, int dir, const std::string& folderName, int fd, const struct stat& st) {
  // Set first, so that even a None or Unreachable result tells where it looked.
  found.dir = dir;
  found.name = RecoveryCopyName(st.st_ino);
  found.shown = folderName + "/" + found.name;
  const auto trusted = [&](const struct stat& c) {
    return S_ISREG(c.st_mode) && c.st_nlink == 1 && (c.st_mode & (S_IWGRP | S_IWOTH)) == 0 &&
           c.st_size <= RecoveryCopySizeLimit && UserMayWrite(fd, st, c.st_uid);
  };
  // ENOENT means no copy; any other error makes the name unreachable and keeps errno.
  if (fstatat(dir, found.name.c_str(), &found.st, AT_SYMLINK_NOFOLLOW) != 0) {
    found.error = errno;
    found.kind = errno == ENOENT ? FoundCopy::None : FoundCopy::Unreachable;
    return;
  }
  // Foreign unless both checks below pass.
  found.kind = FoundCopy::Foreign;
  if (!trusted(found.st)) return;
  // O_NOFOLLOW and O_NONBLOCK keep a link or FIFO swapped in after the stat from leading elsewhere
  // or blocking.
  found.fd = UniqueFd(
      openat(dir, found.name.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
  struct stat opened {};
  if (found.fd.Get() < 0) {
    found.error = errno;
    found.kind = FoundCopy::Unreachable;
  } else if (fstat(found.fd.Get(), &opened) == 0 && opened.st_ino == found.st.st_ino &&
             opened.st_dev == found.st.st_dev && opened.st_uid == found.st.st_uid &&
             trusted(opened)) {
    found.st = opened;
    found.kind = FoundCopy::Trusted;
  }
}

}  // namespace

// Built from the inode alone, so every name of the file in one folder leads to the same copy.
std::string RecoveryCopyName(ino_t ino) { return ".okno-recovery." + std::to_string(ino); }

std::string MarkOf(int fd) {
  char value[PATH_MAX + 1];
  const ssize_t n = fgetxattr(fd, MarkName, value, PATH_MAX);
  // A failed read or an empty value both mean no mark.
  return n > 0 ? std::string(value, size_t(n)) : std::string();
}

bool MarkFile(int out, int dir, const std::string& target, const struct stat& st) {
  // A file with one name needs no mark.
  if (st.st_nlink <= 1) return false;
  const std::string folderName = FullNameOf(dir);
  if (!folderName.empty() &&
      fsetxattr(out, MarkName, folderName.data(), folderName.size(), 0) == 0) {
    if (AtomicFileSystemCalls().Fsync(out) != 0) Fail(errno, "fsync ", target);
    return true;
  }
  // A folder without a full name counts as unsupported.
  const int error = folderName.empty() ? ENOTSUP : errno;
  if (!AllNamesIn(dir, st.st_ino, st.st_nlink))
    Fail(error, "mark " + target + " for the readers of its other names");
  return false;
}

void RemoveMark(int fd) { fremovexattr(fd, MarkName); }

FoundCopy FindRecoveryCopy(const FileInFolder& file, int fd, const struct stat& st) {
  FoundCopy found;
  Look(found, file.folder.Get(), file.folderName, fd, st);
  // The mark is followed only when nothing, or something foreign, was found beside the file.
  if (found.kind == FoundCopy::Trusted || found.kind == FoundCopy::Unreachable) return found;
  const std::string mark = MarkOf(fd);
  if (mark.empty()) return found;
  FoundCopy there;
  try {
    FileInFolder folder = OpenFolderOf(mark + "/" + RecoveryCopyName(st.st_ino));
    Look(there, folder.folder.Get(), folder.folderName, fd, st);
    // The marked folder is kept open, since Dir in the result refers to it.
    there.folder = std::move(folder.folder);
  } catch (const std::system_error& e) {
    there.kind = FoundCopy::Unreachable;
    there.error = e.code().value();
    there.shown = mark;
  }
  // Nothing at the marked place falls back to what was found beside the file.
  return there.kind == FoundCopy::None ? std::move(found) : std::move(there);
}
