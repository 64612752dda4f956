/*
 * Builds the table of the system's own calls once and always hands out that same table, so a
 * test's change reaches every caller.
 */
#include "platform/files/system_calls_p.h"

#include <fcntl.h>
#include <stdio.h>
#include <sys/stat.h>
#include <sys/uio.h>
#include <unistd.h>

FileSystemCalls& AtomicFileSystemCalls() {
  static FileSystemCalls calls{
      &::writev,
      &::fsync,
      [](int dir, const char* from, const char* to) { return ::renameat(dir, from, dir, to); },
      [](int dir, const char* path, int flags, mode_t mode) {
        return ::openat(dir, path, flags, mode);
      },
      &::pread,
      [](int dir, const char* from, const char* to) {
        // Fails where the kernel or filesystem cannot exchange names.
        return ::renameat2(dir, from, dir, to, RENAME_EXCHANGE);
      },
      &::fchmod,
      &::pwritev,
      &::ftruncate,
      [](int dir, const char* name) { return ::unlinkat(dir, name, 0); }};
  return calls;
}
