// The recovery copy of a write in place: the file's old content, kept beside it under the
// hidden name ".NAME.okno-recovery" from before the first byte of the new content is
// written until the new content is on disk. It records what the cut write would have
// left (the file's inode, the old and new sizes and a checksum of each 4 KiB block of
// the new content), so that the next read or save can tell a file cut by that write,
// which it puts back to the old version, from one that another program wrote since,
// which it leaves alone.
#ifndef OKNO_PLATFORM_FILES_RECOVERY_COPY_H
#define OKNO_PLATFORM_FILES_RECOVERY_COPY_H

#include <sys/stat.h>

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "platform/files/links.h"

// Returns the name, in the file's folder, of the recovery copy of the file Base.
std::string RecoveryCopyName(const std::string& base);

// Returns true when something is at the name of the recovery copy of the file Base in
// the folder Dir: a write in place is running, or was cut.
bool RecoveryCopyPresent(int dir, const std::string& base);

// The recovery copy of one write in place, made before the file is touched, in the
// file's folder as opened by OpenFolderOf (which must stay open while the copy lives).
// Removes the copy when it goes, unless Keep was called.
class RecoveryCopy {
 public:
  // Writes the copy of the file Fd (status Old, at File) whose new content will be
  // Pieces, gives it the file's owner and group where the process may, and flushes it
  // and its folder. Raises std::system_error on failure (EEXIST: the name is taken;
  // EPERM: an append-only or immutable folder, where the copy could not be removed),
  // leaving no copy.
  RecoveryCopy(const FileInFolder& file, int fd, const struct stat& old,
               const std::vector<std::string_view>& pieces);
  ~RecoveryCopy();
  RecoveryCopy(const RecoveryCopy&) = delete;
  RecoveryCopy& operator=(const RecoveryCopy&) = delete;

  // Removes the copy once the new content is on disk.
  void Remove();
  // Leaves the copy for the next read or save (the old content could not be put back).
  void Keep();

 private:
  int dir = -1;
  std::string name;  // in the folder Dir
  std::string shown;
};

// Looks for a recovery copy of File, which is open as Fd (at least for reading) and
// locked, with status St. When it shows a write in place that was cut and the file is
// still as that write left it (each 4 KiB block holds the old or the new content, the
// size is one the write passes through), puts the old version back and flushes it; a
// copy that is incomplete (cut while being written), whose write finished, or that
// another program's version of the file has overtaken is removed. Returns true when the
// file was changed. CutNow: the write in place of this very process has just failed, and
// even its whole new content is put back to the old version. Raises std::system_error
// when the old version could not be put back (the copy then stays).
bool RecoverCutWrite(const FileInFolder& file, int fd, const struct stat& st, bool cutNow = false);

// Reads the file Path like ReadWholeFile; when a recovery copy lies beside the file it
// leads to (through links OpenFolderOf follows), first waits for the lock of the file, so that a
// write in place that is running ends, and puts back the old version of one that was cut (where the
// process may write the file). Returns 0 or the error number (ETIMEDOUT: another program
// held the lock for the whole wait, its write in place not done).
int ReadRecoveredFile(const std::string& path, std::string& bytes, size_t maxSize);

#endif  // OKNO_PLATFORM_FILES_RECOVERY_COPY_H
