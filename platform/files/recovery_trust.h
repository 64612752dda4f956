// Where the recovery copy of a write in place lives and which copy may be used. The copy
// lies beside the file under the hidden name ".okno-recovery.INODE"; a file with other
// names carries, while the copy lives, the attribute user.okno_tarnel.recovery naming the
// copy's folder, so that a read or save through any of its names finds the copy. Only a
// copy that a user who may write the file anyway made is ever used.
#ifndef OKNO_PLATFORM_FILES_RECOVERY_TRUST_H
#define OKNO_PLATFORM_FILES_RECOVERY_TRUST_H

#include <sys/stat.h>
#include <sys/types.h>

#include <string>

#include "platform/files/links.h"
#include "platform/files/unique_fd.h"

// A copy holds at most the old content (within the size limit of what is saved) and a
// little of the new one: anything larger is not a copy and is never read.
inline constexpr off_t RecoveryCopySizeLimit = off_t(256) << 20;

// Returns the name, in a folder, of the recovery copy of the file with the inode Ino.
std::string RecoveryCopyName(ino_t ino);

// Returns the mark of the file Fd: the folder of its copy, or empty.
std::string MarkOf(int fd);

// Marks the file Out (open for writing as Target, status St) with the folder Dir of its
// copy when it has other names, and flushes the mark. Returns whether it was marked.
// Raises std::system_error when it cannot be marked and some of its names are in other
// folders, whose readers would not find the copy.
bool MarkFile(int out, int dir, const std::string& target, const struct stat& st);

// Removes the mark of the file Fd; a mark that stays leads a reader to no copy, and the
// file then reads as it is.
void RemoveMark(int fd);

// What a look at the name of a file's recovery copy found.
struct FoundCopy {
  enum Kind { None, Foreign, Unreachable, Trusted } kind = None;
  UniqueFd folder;  // the folder the mark led to
  int dir = -1;
  std::string name, shown;
  UniqueFd fd;  // the trusted copy, open for reading
  struct stat st {};
  int error = 0;  // why an unreachable copy could not be looked at
};

// Finds the recovery copy of File (open as Fd, status St): beside it, or where the mark
// of a file with other names leads. A copy is trusted only when a user who may write the
// file anyway made it: its owner could write the file, no one else may write the copy,
// and it is a regular file with one name and no larger than a copy can be. Anything else
// is foreign: never read, followed or removed.
FoundCopy FindRecoveryCopy(const FileInFolder& file, int fd, const struct stat& st);

#endif  // OKNO_PLATFORM_FILES_RECOVERY_TRUST_H
