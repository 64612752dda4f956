#include "platform/files/rewrite_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <optional>
#include <system_error>
#include <thread>

#include "platform/files/fail.h"
#include "platform/files/file_attributes.h"
#include "platform/files/file_identity.h"
#include "platform/files/file_lock.h"
#include "platform/files/in_place_write.h"
#include "platform/files/links.h"
#include "platform/files/read_whole_file.h"
#include "platform/files/recovery_copy.h"
#include "platform/files/system_calls_p.h"
#include "platform/files/temp_file.h"
#include "platform/files/unique_fd.h"
#include "platform/files/write_pieces.h"

namespace {

// How often a rewrite starts over because the file changed under it.
constexpr int MaxAttempts = 8;
// How long a file written a moment ago must hold still before its content is edited.
constexpr std::chrono::milliseconds HoldStill{20};

// Whether the file St was written or changed less than Span ago.
bool ChangedWithin(const struct stat& st, std::chrono::milliseconds span) {
  using namespace std::chrono;
  const auto timeOf = [](const struct timespec& t) {
    return system_clock::time_point(
        duration_cast<system_clock::duration>(seconds(t.tv_sec) + nanoseconds(t.tv_nsec)));
  };
  return system_clock::now() - std::max(timeOf(st.st_mtim), timeOf(st.st_ctim)) < span;
}

// Whether a failure to put a replacement in place means that only a write in place can
// save the file: a single file bind-mounted at the name (EBUSY), another user's file in
// a sticky folder (EPERM, EACCES), a folder the process may not create files in.
bool NeedsWriteInPlace(const std::system_error& e) {
  const int error = e.code().value();
  return error == EBUSY || error == EPERM || error == EACCES || error == EROFS;
}

// Gives the replacement for the file Old (open as OldFd) the old file's extended
// attributes (its access list among them) and permission bits. Returns false when the
// replacement cannot have them all. The bits come last, as they set the access list's
// mask; a filesystem that cannot set modes refuses (ENOSYS, EOPNOTSUPP, EPERM).
bool TakeAttributesAndMode(int fd, int oldFd, const struct stat& old, const std::string& name) {
  if (!CopyExtendedAttributes(oldFd, fd)) return false;
  if (AtomicFileSystemCalls().Fchmod(fd, old.st_mode & 07777) == 0) return true;
  const int error = errno;
  if (error == ENOSYS || error == EOPNOTSUPP || error == EPERM) return false;
  Fail(error, "chmod " + name);
}

size_t SizeOf(const std::vector<std::string_view>& pieces) {
  size_t size = 0;
  for (std::string_view piece : pieces) size += piece.size();
  return size;
}

// How one attempt of a rewrite, or one of its phases, ended.
enum class Outcome {
  Done,     // the phase did its part; for the whole attempt: the file is as it must be
  Again,    // the file changed or moved under the attempt: the rewrite starts over
  InPlace,  // a replacement would lose something of the file: it is written in place
};

// The file as one attempt found it, open and locked (no descriptor: there is no file).
struct LockedFile {
  UniqueFd fd;
  struct stat st {};
  bool Exists() const { return fd.Get() >= 0; }
};

// Opens and locks the file at Name (waiting until Deadline for another holder) into
// File and reads its content into Buffer, empty when there is no file. A write in place
// that was cut is undone first. Returns Again when the attempt must start over.
Outcome ReadLockedVersion(const FileInFolder& name, LockClock::time_point deadline, size_t maxSize,
                          LockedFile& file, std::string& buffer) {
  const int dir = name.folder.Get();
  const std::string target = name.Name();
  int error = 0;
  file.fd = OpenLocked(dir, name.base, deadline, file.st, error);
  if (!file.Exists()) {
    if (error == ELOOP) return Outcome::Again;  // a link has appeared at the name
    if (error == ETIMEDOUT) {
      throw FileLockedError(ETIMEDOUT, std::generic_category(),
                            "another program holds the lock of " + name.base);
    }
    if (error != ENOENT) Fail(error, "open " + target);
    CheckReachedFile(name, nullptr);
    buffer.clear();
    return Outcome::Done;
  }
  const struct stat& before = file.st;
  CheckReachedFile(name, &before);
  if (S_ISDIR(before.st_mode)) Fail(EISDIR, "rewrite " + target);
  if (!S_ISREG(before.st_mode)) Fail(EINVAL, "rewrite " + target);
  // The companion's profile functions fail on a file they may not write, however the
  // folder would allow replacing it; a file without any write bit is refused to root
  // as well.
  if (faccessat(dir, name.base.c_str(), W_OK, AT_EACCESS) != 0) {
    error = errno;
    Fail(error, "access " + target);
  }
  if ((before.st_mode & 0222) == 0) Fail(EACCES, "write the read-only " + target);
  // A write in place that was cut: the old version is put back, and the save starts
  // over on it.
  if (RecoverCutWrite(name, file.fd.Get(), before)) return Outcome::Again;
  if (const int readError = ReadAll(file.fd.Get(), before.st_size, buffer, maxSize)) {
    Fail(readError, "read " + target);
  }
  // Written while we read: the identity moved, or (a rewrite within the timestamps'
  // granularity) the bytes read do not make up the size.
  struct stat after {};
  if (fstat(file.fd.Get(), &after) != 0) {
    error = errno;
    Fail(error, "stat " + target);
  }
  if (IdentityOf(after) != IdentityOf(before) || buffer.size() != size_t(before.st_size)) {
    return Outcome::Again;
  }
  // A file written a moment ago may be in the middle of a rewrite in place by a program
  // that ignores the lock (cut to nothing, not yet written again): what was read is
  // edited only once the file has held still for a moment.
  if (ChangedWithin(after, HoldStill)) {
    std::this_thread::sleep_for(HoldStill);
    struct stat still {};
    if (fstat(file.fd.Get(), &still) != 0) {
      error = errno;
      Fail(error, "stat " + target);
    }
    if (IdentityOf(still) != IdentityOf(after)) return Outcome::Again;
  }
  return Outcome::Done;
}

// Publishes Pieces at Name by a new file renamed over File (created, where there was no
// file). A replacement keeps what the file has where it is its only name and the
// process may give it the file's owner, group, attributes and mode, and may put it in
// place; otherwise returns InPlace.
Outcome PublishByReplacement(const FileInFolder& name, const LockedFile& file,
                             const std::vector<std::string_view>& pieces) {
  const int dir = name.folder.Get();
  const std::string target = name.Name();
  const bool exists = file.Exists();
  const struct stat& before = file.st;
  if (exists && before.st_nlink != 1) return Outcome::InPlace;
  // A new file is created with 0666 so that the umask applies as for any new file;
  // a replacement starts private and takes the old file's owner and bits.
  std::optional<TempFile> temp;
  try {
    temp.emplace(dir, name.folderName, name.base, exists ? 0600 : 0666, exists);
  } catch (const std::system_error& e) {
    if (!exists || !NeedsWriteInPlace(e)) throw;
    return Outcome::InPlace;
  }
  if (exists && !TakeOwner(temp->Fd(), dir, &before)) return Outcome::InPlace;
  WritePieces(temp->Fd(), pieces, target);
  if (exists && !TakeAttributesAndMode(temp->Fd(), file.fd.Get(), before, target)) {
    return Outcome::InPlace;
  }
  if (AtomicFileSystemCalls().Fsync(temp->Fd()) != 0) {
    const int error = errno;
    Fail(error, "fsync " + target);
  }

  // Everything the rename needs is had before it, the folder too, so that after the
  // rename only a real I/O error can still fail. A folder that may be written and
  // searched but not read cannot be opened for its flush: the rename then becomes
  // durable with the filesystem's next flush of its own.
  const UniqueFd folder(openat(dir, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC));

  if (exists) {
    // Last look, right before the rename: another writer (in place, or through a
    // rename of its own) since our read means our content is out of date. The
    // unnamed file is named only now, so that a crash leaves a name behind only in
    // these few steps.
    try {
      struct stat now {};
      if (fstatat(dir, name.base.c_str(), &now, AT_SYMLINK_NOFOLLOW) != 0 ||
          IdentityOf(now) != IdentityOf(before))
        return Outcome::Again;
      temp->Name();
      if (!temp->ReplaceVersion(name.base, IdentityOf(before))) return Outcome::Again;
    } catch (const std::system_error& e) {
      if (!NeedsWriteInPlace(e)) throw;
      return Outcome::InPlace;
    }
  } else if (!temp->Create(name.base)) {
    return Outcome::Again;  // a file was created at the name meanwhile
  }

  // The rename itself is durable only once the folder is flushed. (EINVAL: the
  // filesystem cannot flush folders; there is nothing more to do.) The new content is
  // in place by now, which the error says.
  if (folder.Get() >= 0 && AtomicFileSystemCalls().Fsync(folder.Get()) != 0) {
    const int error = errno;
    if (error != EINVAL) {
      throw FolderFlushError(error, std::generic_category(), "fsync " + name.folderName);
    }
  }
  RemoveStaleTempFiles(dir, name.base);
  return Outcome::Done;
}

// One attempt of RewriteFile: reads the locked version, edits it and publishes the
// result, by replacement or else in place.
Outcome RewriteOnce(const std::string& path, LockClock::time_point lockDeadline,
                    std::string& buffer, size_t maxSize, const FileEditor& edit) {
  // The folder is opened once: every step works in it, so that a folder swapped for a
  // link meanwhile cannot lead any of them elsewhere.
  const FileInFolder name = OpenFolderOf(path);
  LockedFile file;
  if (ReadLockedVersion(name, lockDeadline, maxSize, file, buffer) == Outcome::Again) {
    return Outcome::Again;
  }
  const std::optional<std::vector<std::string_view>> pieces =
      edit(std::move(buffer), file.Exists());
  buffer = std::string();
  if (!pieces) return Outcome::Done;
  // A file that the next read would refuse as too large is not written.
  if (SizeOf(*pieces) > maxSize) Fail(EFBIG, "write more than the limit to " + name.Name());
  // In a folder marked append-only or immutable neither a replacement nor the recovery
  // copy of a write in place could ever be removed again: the save is refused.
  if (file.Exists() && FolderKeepsNames(name.folder.Get())) {
    Fail(EPERM, "replace a file in the append-only " + name.folderName);
  }
  const Outcome outcome = PublishByReplacement(name, file, *pieces);
  if (outcome != Outcome::InPlace) return outcome;
  return WriteInPlace(name, file.fd.Get(), file.st, *pieces) ? Outcome::Done : Outcome::Again;
}

}  // namespace

void RewriteFile(const std::string& Path, std::string Buffer, size_t MaxSize,
                 const FileEditor& Edit) {
  const LockClock::time_point lockDeadline = LockClock::now() + LockWaitTime();
  for (int attempt = 0;; ++attempt) {
    if (attempt == MaxAttempts) Fail(EAGAIN, "the file keeps changing: " + Path);
    // Another writer is busy with the file: give it a moment, varied so that two
    // rewrites that met once do not meet again.
    if (attempt > 0) {
      std::this_thread::sleep_for(std::chrono::milliseconds((1 << (attempt - 1)) + getpid() % 3));
    }
    if (RewriteOnce(Path, lockDeadline, Buffer, MaxSize, Edit) == Outcome::Done) return;
  }
}
