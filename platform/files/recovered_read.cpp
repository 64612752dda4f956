#include "platform/files/recovered_read.h"

#include <fcntl.h>
#include <sys/stat.h>

#include <atomic>
#include <new>
#include <optional>
#include <system_error>

#include "platform/files/file_lock.h"
#include "platform/files/links.h"
#include "platform/files/read_whole_file.h"
#include "platform/files/recovery_copy.h"
#include "platform/files/recovery_trust.h"
#include "platform/files/unique_fd.h"

namespace {

std::atomic<bool> readsPutBack{true};

ReadNote NoteOf(CutWrite outcome) {
  return outcome == CutWrite::Foreign ? ReadNote::ForeignCopy
         : outcome == CutWrite::Left  ? ReadNote::CutWriteLeft
                                      : ReadNote::None;
}

}  // namespace

void SetReadsPutBack(bool PutBack) { readsPutBack = PutBack; }

int ReadRecoveredFile(const std::string& path, std::string& bytes, size_t maxSize, ReadNote* note) {
  ReadNote found = ReadNote::None;
  if (note) *note = found;
  // Only a folder reached by the links a save would follow is looked at: a copy is never
  // put back through another user's link to what is not theirs.
  std::optional<FileInFolder> file;
  try {
    file.emplace(OpenFolderOf(path));
  } catch (const std::system_error&) {
    return ReadWholeFile(path, bytes, maxSize);
  }
  const int dir = file->folder.Get();
  const UniqueFd fd(
      openat(dir, file->base.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
  struct stat st {};
  if (fd.Get() < 0 || fstat(fd.Get(), &st) != 0 || !S_ISREG(st.st_mode))
    return ReadWholeFile(path, bytes, maxSize);
  const auto copyMayBeThere = [&] {
    struct stat copy {};
    return fstatat(dir, RecoveryCopyName(st.st_ino).c_str(), &copy, AT_SYMLINK_NOFOLLOW) == 0 ||
           !MarkOf(fd.Get()).empty();
  };
  if (!copyMayBeThere()) {
    const int error = ReadWholeFile(path, bytes, maxSize);
    if (!copyMayBeThere()) return error;
  }
  // A read that may not put back (the window's), or that cannot have the lock, only
  // looks; one that has the lock puts back what a cut write left, where the process may
  // write the file.
  std::optional<UniqueFd> locked;
  if (readsPutBack) {
    struct stat lockedSt {};
    int error = 0;
    UniqueFd lockedFd =
        OpenLocked(dir, file->base, LockClock::now() + LockWaitTime(), lockedSt, error);
    if (lockedFd.Get() >= 0) {
      st = lockedSt;
      locked.emplace(std::move(lockedFd));
    }
  }
  try {
    if (locked) {
      CheckReachedFile(*file, &st);
      found = NoteOf(ExamineCutWrite(*file, locked->Get(), st, true));
    } else {
      found = NoteOf(ExamineCutWrite(*file, fd.Get(), st, false));
    }
  } catch (const std::system_error&) {
    // The process may not write the file, or cannot read the copy: it reads as it is.
    found = ReadNote::CutWriteLeft;
  } catch (const std::bad_alloc&) {
    found = ReadNote::CutWriteLeft;
  }
  if (note) *note = found;
  return ReadWholeFile(path, bytes, maxSize);
}
