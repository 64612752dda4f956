#include "platform/files/system_calls_p.h"

#include <fcntl.h>
#include <stdio.h>
#include <sys/stat.h>
#include <sys/uio.h>
#include <unistd.h>

AtomicFileCalls& AtomicFileSystemCalls() {
  static AtomicFileCalls calls{
      &::writev,
      &::fsync,
      &::rename,
      [](const char* path, int flags, mode_t mode) { return ::open(path, flags, mode); },
      &::pread,
      [](const char* from, const char* to) {
        return ::renameat2(AT_FDCWD, from, AT_FDCWD, to, RENAME_EXCHANGE);
      },
      &::fchmod,
      &::pwritev,
      &::ftruncate,
      &::unlink};
  return calls;
}
