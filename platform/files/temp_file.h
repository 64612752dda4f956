// The temporary file that a rewrite writes its new content to, in the folder of the file
// it replaces, and the sweep of those that earlier rewrites left behind when they crashed.
#ifndef OKNO_PLATFORM_FILES_TEMP_FILE_H
#define OKNO_PLATFORM_FILES_TEMP_FILE_H

#include <sys/types.h>

#include <string>

#include "platform/files/file_identity.h"
#include "platform/files/unique_fd.h"

// The temporary file of one rewrite, until it has been published: an unnamed file
// (O_TMPFILE) where the filesystem offers one, else a named one in the same folder. It
// is locked at once, so that no other rewrite takes it for a stale leftover. Closes and
// removes it when the rewrite fails half-way. Every step works in the folder's
// descriptor, which must stay open while the object lives. Its names are ".BASE.tmp-"
// followed by "okno_tarnel-" and twelve hexadecimal digits (lower case). Raises
// std::system_error on failure.
class TempFile {
 public:
  // Creates the file for Base in the folder Dir (FolderName in messages), with Mode less
  // the umask. Replacing: it is to replace an existing file; else it is to become a new
  // file, and in a folder of another user it is given to the folder's owner and group
  // where the process may (root creating in a user's folder). No temporary file is
  // created where it could never be removed again: a folder marked append-only (or
  // immutable) refuses a replacement, and a new file there needs an unnamed one (EPERM).
  TempFile(int dir, const std::string& folderName, const std::string& base, mode_t mode,
           bool replacing);
  ~TempFile();
  TempFile(const TempFile&) = delete;
  TempFile& operator=(const TempFile&) = delete;

  // Gives an unnamed file a temporary name of its own, so that replacing a file takes
  // nothing but the rename.
  void Name();

  // Renames the (named) file over Target, a name in the folder.
  void Replace(const std::string& target);

  // Puts the (named) file at Target in place of the version Expected of the file there.
  // Where the filesystem swaps two names in one step, it swaps them and looks at the file
  // it took away: another version (another writer replaced or rewrote the file after the
  // last look) is swapped back, and false is returned so that the edit is made again on
  // it. Elsewhere the rename replaces whatever is at Target.
  bool ReplaceVersion(const std::string& target, const FileIdentity& expected);

  // Puts the file at Target, where there was none. Returns false when a file appeared
  // there meanwhile (nothing was changed then).
  bool Create(const std::string& target);

  // The file's descriptor.
  int Fd() const { return file.Get(); }

 private:
  // A free temporary name for the unnamed file; linkat fails on a name that exists.
  std::string NewName() const;
  std::string ProcName() const;

  UniqueFd file;
  int dir;
  std::string folderName;
  std::string prefix;
  std::string name;  // while the file has a name of its own, in the folder
};

// Removes the temporary files of earlier rewrites of Base in the folder Dir that
// crashed: files of our exact naming pattern that nobody holds locked (every running
// rewrite holds the lock of its own) and that nobody has written for a few minutes (a
// rewrite on another machine of a network filesystem, where locks may not reach, may
// still be writing a younger one). Nothing is reported: the folder may not be readable,
// and a leftover is harmless.
void RemoveStaleTempFiles(int dir, const std::string& base);

// How long ago a temporary file must have been last written (its modification time)
// before the sweep takes it.
constexpr int StaleTempFileSeconds = 5 * 60;

#endif  // OKNO_PLATFORM_FILES_TEMP_FILE_H
