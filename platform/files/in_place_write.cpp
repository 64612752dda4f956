/*
 * Rewrites a file over its own inode. It checks that the name still leads to the locked file,
 * writes a recovery copy, and checks the file again. It then writes, cuts and flushes the new
 * content, and removes the copy only when all of that succeeded.
 */
#include "platform/files/in_place_write.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>

#include "platform/files/fail.h"
#include "platform/files/file_identity.h"
#include "platform/files/recovery_copy.h"
#include "platform/files/system_calls_p.h"
#include "platform/files/unique_fd.h"
#include "platform/files/write_pieces.h"

bool WriteInPlace(const FileInFolder& file, int fd, const struct stat& before,
                  const std::vector<std::string_view>& pieces) {
  const std::string target = file.Name();
  const UniqueFd out(
      openat(file.folder.Get(), file.base.c_str(), O_WRONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC));
  if (out.Get() < 0) Fail(errno, "open ", target);
  struct stat now {};
  if (fstat(out.Get(), &now) != 0) Fail(errno, "stat ", target);
  // A second open of the name sees a replacement of the file since Before; nothing has been
  // written then.
  if (now.st_dev != before.st_dev || now.st_ino != before.st_ino) return false;

  RecoveryCopy copy(file, fd, before, pieces);
  // The copy holds the version the pieces were made from, or the file changed meanwhile.
  if (fstat(fd, &now) != 0) Fail(errno, "stat ", target);
  if (IdentityOf(now) != IdentityOf(before)) return false;

  try {
    copy.MarkFile(out.Get(), target, now);
    const off_t size = WritePieces(out.Get(), pieces, target, 0);
    if (AtomicFileSystemCalls().Ftruncate(out.Get(), size) != 0) Fail(errno, "truncate ", target);
    if (AtomicFileSystemCalls().Fsync(out.Get()) != 0) Fail(errno, "fsync ", target);
  } catch (const std::system_error&) {
    // The old version goes back at once; the copy stays should that fail too.
    try {
      if (fstat(fd, &now) != 0) Fail(errno, "stat ", target);
      // True tells RecoverCutWrite that the cut happened now, so even content matching the new
      // version is put back to the old.
      RecoverCutWrite(file, fd, now, true);
    } catch (const std::system_error&) {
    }
    copy.Keep();
    throw;
  }
  copy.Remove();
  return true;
}
