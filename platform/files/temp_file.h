// The temporary file that a rewrite writes its new content to, in the folder of the file
// it replaces, and the sweep of those that earlier rewrites left behind when they crashed.
#ifndef OKNO_PLATFORM_FILES_TEMP_FILE_H
#define OKNO_PLATFORM_FILES_TEMP_FILE_H

#include <sys/types.h>

#include <string>

#include "platform/files/file_identity.h"

// The temporary file of one rewrite, until it has been published: an unnamed file
// (O_TMPFILE) where the filesystem offers one, else a named one in the same folder. It
// is locked at once, so that no other rewrite takes it for a stale leftover. Closes and
// removes it when the rewrite fails half-way. Its names are ".BASE.tmp-" followed by
// eight letters and digits. Raises std::system_error on failure.
class TempFile {
 public:
  // Creates the file for Base in Dir, with Mode less the umask.
  TempFile(const std::string& dir, const std::string& base, mode_t mode);
  ~TempFile();
  TempFile(const TempFile&) = delete;
  TempFile& operator=(const TempFile&) = delete;

  // Gives an unnamed file a temporary name of its own, so that replacing a file takes
  // nothing but the rename.
  void Name();

  // Renames the (named) file over Target.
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

  int fd = -1;

 private:
  // A free temporary name for the unnamed file; linkat fails on a name that exists.
  std::string NewName();
  std::string ProcName() const;

  std::string prefix;
  std::string name;  // while the file has a name of its own
};

// Removes the temporary files of earlier rewrites of Base that crashed: files of our
// naming pattern whose lock nobody holds (every running rewrite holds the lock of its
// own). Nothing is reported: the folder may not be readable, and a leftover is harmless.
void RemoveStaleTempFiles(const std::string& dir, const std::string& base);

#endif  // OKNO_PLATFORM_FILES_TEMP_FILE_H
