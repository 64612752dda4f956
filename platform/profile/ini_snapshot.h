// One read of a settings file that tells its state and its content from one and the same
// version of the file.
#ifndef OKNO_PLATFORM_PROFILE_INI_SNAPSHOT_H
#define OKNO_PLATFORM_PROFILE_INI_SNAPSHOT_H

#include <string>

#include "platform/files/recovered_read.h"

// What one read of a file found.
struct IniSnapshot {
  // 0 when the file was read; else the error number: ENOENT or ENOTDIR (no file), EFBIG
  // (larger than IniFileSizeLimit), EINVAL (no regular file), EACCES, ...
  int Error = 0;
  // The file held still while it was read: the same device, inode, size, modification
  // and change time before and after, and as many bytes as its size. A file written
  // meanwhile (a writer that truncates and writes in place may leave it half-written)
  // is not steady; its Bytes may be any mix of versions.
  bool Steady = false;
  // How long the file had not changed when the read ended, in milliseconds (by its change
  // time): a writer that pauses between the pieces of one version leaves it still only
  // briefly.
  long long StillMs = 0;
  // What was found of a write in place that a crash cut.
  ReadNote Note = ReadNote::None;
  std::string Bytes;
};

// Reads the whole file FileName once, as the profile functions read it (a write in place
// that a crash cut is put back first, where allowed). Never blocks on a FIFO or a lock,
// never fails: the error is in the result.
IniSnapshot ReadIniSnapshot(const std::string& FileName);

#endif  // OKNO_PLATFORM_PROFILE_INI_SNAPSHOT_H
