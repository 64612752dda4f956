/*
 * Reads a settings file once from one open descriptor and reports its error, steadiness, stillness
 * and any cut-write note for that same version. A recovery read runs first, but only when a
 * recovery copy or a mark may exist. Then the file is checked for kind and size, read whole, and
 * its identity is compared before and after the read.
 */
#include "platform/profile/ini_snapshot.h"

#include <fcntl.h>
#include <sys/stat.h>

#include <time.h>

#include <cerrno>
#include <new>

#include "platform/files/file_identity.h"
#include "platform/files/read_whole_file.h"
#include "platform/files/recovered_read.h"
#include "platform/files/recovery_trust.h"
#include "platform/files/unique_fd.h"
#include "platform/profile/ini_file.h"

namespace {

// True when a recovery copy of a write in place may be there for FileName: beside it, or
// where the mark of a file with other names leads.
bool RecoveryCopyMayBeThere(const std::string& fileName) {
  // O_NONBLOCK keeps the open from waiting on a FIFO; anything but a regular file is taken to have
  // no copy.
  const UniqueFd fd(open(fileName.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY));
  struct stat st {};
  if (fd.Get() < 0 || fstat(fd.Get(), &st) != 0 || !S_ISREG(st.st_mode)) return false;
  const auto slash = fileName.find_last_of('/');
  // "a.ini" gives "."; "/a.ini" gives "", so the path becomes "/" plus the copy name; "d/a.ini"
  // gives "d".
  const std::string folder = slash == std::string::npos ? "."
                             : slash == 0               ? ""
                                                        : fileName.substr(0, slash);
  struct stat copy {};
  return lstat((folder + "/" + RecoveryCopyName(st.st_ino)).c_str(), &copy) == 0 ||
         !MarkOf(fd.Get()).empty();
}

}  // namespace

IniSnapshot ReadIniSnapshot(const std::string& FileName) {
  IniSnapshot snapshot;
  if (RecoveryCopyMayBeThere(FileName)) {
    std::string ignored;
    // Only the note is kept; the content is read afresh below.
    ReadRecoveredFile(FileName, ignored, IniFileSizeLimit, &snapshot.Note);
  }
  const UniqueFd fd(open(FileName.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY));
  struct stat before {};
  if (fd.Get() < 0 || fstat(fd.Get(), &before) != 0) {
    snapshot.Error = errno;
    return snapshot;
  }
  if (!S_ISREG(before.st_mode)) {
    snapshot.Error = S_ISDIR(before.st_mode) ? EISDIR : EINVAL;
    return snapshot;
  }
  if (static_cast<unsigned long long>(before.st_size) > IniFileSizeLimit) {
    snapshot.Error = EFBIG;
    return snapshot;
  }
  try {
    snapshot.Error = ReadAll(fd.Get(), before.st_size, snapshot.Bytes, IniFileSizeLimit);
  } catch (const std::bad_alloc&) {
    snapshot.Error = ENOMEM;
  }
  if (snapshot.Error != 0) {
    snapshot.Bytes.clear();
    return snapshot;
  }
  struct stat after {};
  snapshot.Steady = fstat(fd.Get(), &after) == 0 && IdentityOf(after) == IdentityOf(before) &&
                    snapshot.Bytes.size() == static_cast<size_t>(before.st_size);
  timespec now{};
  clock_gettime(CLOCK_REALTIME, &now);
  // With now at 12.5 s and a change time of 12.2 s, this gives 300.
  snapshot.StillMs = (now.tv_sec - after.st_ctim.tv_sec) * 1000LL +
                     (now.tv_nsec - after.st_ctim.tv_nsec) / 1000000;
  return snapshot;
}
