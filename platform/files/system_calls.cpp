#include "platform/files/system_calls_p.h"

#include <fcntl.h>
#include <stdio.h>
#include <sys/uio.h>
#include <unistd.h>

AtomicFileCalls& AtomicFileSystemCalls() {
  static AtomicFileCalls calls{
      &::writev,
      &::fsync,
      [](int dir, const char* from, const char* to) { return ::renameat(dir, from, dir, to); },
      [](int dir, const char* path, int flags, mode_t mode) {
        return ::openat(dir, path, flags, mode);
      },
      &::pread,
      [](int dir, const char* from, const char* to) {
        return ::renameat2(dir, from, dir, to, RENAME_EXCHANGE);
      }};
  return calls;
}
