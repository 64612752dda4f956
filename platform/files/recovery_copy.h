// The recovery copy of a write in place: the file's old content, kept beside it (see
// recovery_trust.h for where and which copy is used) from before the first byte of the
// new content is written until the new content is on disk. It records what the cut write
// would have left (the file's inode, the old and new sizes and a checksum of each 4 KiB
// block of the new content), so that the next read or save can tell a file cut by that
// write, which it puts back to the old version, from one that another program wrote
// since, which it leaves alone.
#ifndef OKNO_PLATFORM_FILES_RECOVERY_COPY_H
#define OKNO_PLATFORM_FILES_RECOVERY_COPY_H

#include <sys/stat.h>
#include <sys/types.h>

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "platform/files/links.h"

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

  // Marks the file Out (the file, open for writing as Target, status St) with the copy's
  // folder when it has other names, and flushes the mark. Raises std::system_error when
  // it cannot be marked and some of its names are in other folders, whose readers would
  // not find the copy.
  void MarkFile(int out, const std::string& target, const struct stat& st);
  // Removes the mark and the copy once the new content is on disk.
  void Remove();
  // Leaves the copy for the next read or save (the old content could not be put back).
  void Keep();

 private:
  int dir = -1;
  std::string name;  // in the folder Dir
  std::string shown;
  int marked = -1;  // the file, once marked
};

// Looks for a recovery copy of File, which is open as Fd (at least for reading) and
// locked, with status St. When it shows a write in place that was cut and the file is
// still as that write left it (each 4 KiB block holds the old or the new content, the
// size is one the write passes through), puts the old version back and flushes it; a
// copy that is incomplete (cut while being written), whose write finished, or that
// another program's version of the file has overtaken is removed. Something at the
// copy's name that is not a trusted copy is left alone and changes nothing. Returns true
// when the file was changed. CutNow: the write in place of this very process has just failed, and
// even its whole new content is put back to the old version. Raises std::system_error
// when the old version could not be put back or a trusted copy could not be read (the
// copy then stays).
bool RecoverCutWrite(const FileInFolder& file, int fd, const struct stat& st, bool cutNow = false);

// What a look for a cut write found, and what was done.
enum class CutWrite {
  None,
  // Something at the copy's name that is not a trusted copy.
  Foreign,
  // The file may be as a cut write left it, and was left so.
  Left,
  // The old version was put back.
  PutBack,
};

// Looks for the recovery copy of File (open as Fd, locked where PutBack, status St) and
// judges it as RecoverCutWrite says. With PutBack, acts on it and raises as
// RecoverCutWrite does; without, changes nothing and tells whether the file is as a cut
// write left it.
CutWrite ExamineCutWrite(const FileInFolder& file, int fd, const struct stat& st, bool putBack,
                         bool cutNow = false);

#endif  // OKNO_PLATFORM_FILES_RECOVERY_COPY_H
