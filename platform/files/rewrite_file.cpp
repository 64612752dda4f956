#include "platform/files/rewrite_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <optional>
#include <system_error>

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
// How long a rewrite waits for another one to release the file's lock.
constexpr int LockWaitMs = 5000;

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
  if (errno == ENOSYS || errno == EOPNOTSUPP || errno == EPERM) return false;
  Fail(errno, "chmod ", name);
}

size_t SizeOf(const std::vector<std::string_view>& pieces) {
  size_t size = 0;
  for (std::string_view piece : pieces) size += piece.size();
  return size;
}

}  // namespace

void RewriteFile(const std::string& Path, std::string Buffer, size_t MaxSize,
                 const FileEditor& Edit) {
  const long long lockDeadline = NowMs() + LockWaitMs;
  for (int attempt = 0;; ++attempt) {
    if (attempt == MaxAttempts) Fail(EAGAIN, "the file keeps changing: " + Path);
    // Another writer is busy with the file: give it a moment, varied so that two
    // rewrites that met once do not meet again.
    if (attempt > 0) SleepMs((1 << (attempt - 1)) + int(getpid() % 3));

    // The folder is opened once: every step below works in it, so that a folder swapped
    // for a link meanwhile cannot lead any of them elsewhere.
    const FileInFolder name = OpenFolderOf(Path);
    const int dir = name.folder.Get();
    const std::string target = name.Name();

    // The file as it is now, locked, with its identity before and after the read.
    struct stat before {};
    const UniqueFd file(OpenLocked(dir, name.base, lockDeadline, before));
    const bool exists = file.Get() >= 0;
    if (!exists && errno == ELOOP) continue;  // a link has appeared at the name
    if (!exists && errno != ENOENT) Fail(errno, "open ", target);
    CheckReachedFile(name, exists ? &before : nullptr);
    if (exists) {
      if (S_ISDIR(before.st_mode)) Fail(EISDIR, "rewrite " + target);
      if (!S_ISREG(before.st_mode)) Fail(EINVAL, "rewrite " + target);
      // The companion's profile functions fail on a file they may not write, however the
      // folder would allow replacing it; a file without any write bit is refused to root
      // as well.
      if (faccessat(dir, name.base.c_str(), W_OK, AT_EACCESS) != 0) Fail(errno, "access ", target);
      if ((before.st_mode & 0222) == 0) Fail(EACCES, "write the read-only " + target);
      // A write in place that was cut: the old version is put back, and the save starts
      // over on it.
      if (RecoverCutWrite(name, file.Get(), before)) continue;
      if (const int error = ReadAll(file.Get(), before.st_size, Buffer, MaxSize)) {
        Fail(error, "read " + target);
      }
      // Written while we read: the identity moved, or (a rewrite within the timestamps'
      // granularity) the bytes read do not make up the size.
      struct stat after {};
      if (fstat(file.Get(), &after) != 0) Fail(errno, "stat ", target);
      if (IdentityOf(after) != IdentityOf(before) || Buffer.size() != size_t(before.st_size))
        continue;
    } else {
      Buffer.clear();
    }

    const std::optional<std::vector<std::string_view>> pieces = Edit(std::move(Buffer), exists);
    Buffer = std::string();
    if (!pieces) return;
    // A file that the next read would refuse as too large is not written.
    if (SizeOf(*pieces) > MaxSize) Fail(EFBIG, "write more than the limit to " + target);

    // In a folder marked append-only or immutable neither a replacement nor the recovery
    // copy of a write in place could ever be removed again: the save is refused.
    if (exists && FolderKeepsNames(dir)) {
      Fail(EPERM, "replace a file in the append-only " + name.folderName);
    }
    // A replacement keeps what the file has where it is its only name and the process
    // may give it the file's owner, group, attributes and mode, and may put it in place;
    // otherwise the new content is written into the file itself.
    const auto inPlace = [&] { return WriteInPlace(name, file.Get(), before, *pieces); };
    if (exists && before.st_nlink != 1) {
      if (!inPlace()) continue;
      return;
    }
    // A new file is created with 0666 so that the umask applies as for any new file;
    // a replacement starts private and takes the old file's owner and bits.
    std::optional<TempFile> temp;
    try {
      temp.emplace(dir, name.folderName, name.base, exists ? 0600 : 0666, exists);
    } catch (const std::system_error& e) {
      if (!exists || !NeedsWriteInPlace(e)) throw;
    }
    if (exists && (!temp || !TakeOwner(temp->fd, dir, &before))) {
      temp.reset();
      if (!inPlace()) continue;
      return;
    }
    WritePieces(temp->fd, *pieces, target);
    if (exists && !TakeAttributesAndMode(temp->fd, file.Get(), before, target)) {
      temp.reset();
      if (!inPlace()) continue;
      return;
    }
    if (AtomicFileSystemCalls().Fsync(temp->fd) != 0) Fail(errno, "fsync ", target);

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
      bool replaced = false;
      try {
        struct stat now {};
        if (fstatat(dir, name.base.c_str(), &now, AT_SYMLINK_NOFOLLOW) != 0 ||
            IdentityOf(now) != IdentityOf(before))
          continue;
        temp->Name();
        replaced = temp->ReplaceVersion(name.base, IdentityOf(before));
      } catch (const std::system_error& e) {
        if (!NeedsWriteInPlace(e)) throw;
        temp.reset();
        if (!inPlace()) continue;
        return;
      }
      if (!replaced) continue;
    } else if (!temp->Create(name.base)) {
      continue;  // a file was created at the name meanwhile
    }

    // The rename itself is durable only once the folder is flushed. (EINVAL: the
    // filesystem cannot flush folders; there is nothing more to do.) The new content is
    // in place by now, which the error says.
    if (folder.Get() >= 0 && AtomicFileSystemCalls().Fsync(folder.Get()) != 0 && errno != EINVAL) {
      throw FolderFlushError(errno, std::generic_category(), "fsync " + name.folderName);
    }
    RemoveStaleTempFiles(dir, name.base);
    return;
  }
}
