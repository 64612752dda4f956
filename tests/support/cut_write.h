// A write cut short, as by a crash or a power cut: tests put it in place of the save's
// pwritev (AtomicFileSystemCalls().Pwritev) in a child process.
#ifndef OKNO_TESTS_SUPPORT_CUT_WRITE_H
#define OKNO_TESTS_SUPPORT_CUT_WRITE_H

#include <sys/types.h>
#include <sys/uio.h>
#include <unistd.h>

#include <algorithm>
#include <cstddef>
#include <string>

// Writes the first two pages (8 KiB) of what the save writes, then ends the process with
// status 77.
inline ssize_t WriteTwoPagesAndEnd(int fd, const iovec* iov, int count, off_t offset) {
  std::string data;
  for (int i = 0; i < count; ++i)
    data.append(static_cast<const char*>(iov[i].iov_base), iov[i].iov_len);
  (void)!pwrite(fd, data.data(), std::min<std::size_t>(data.size(), 8192), offset);
  _exit(77);
}

#endif  // OKNO_TESTS_SUPPORT_CUT_WRITE_H
