/*
 * Reads a regular file whole with positioned reads into a buffer sized from its status. The buffer
 * grows while the file grows, the read stops past the limit, and every failure, memory included,
 * is mapped to an error number.
 */
#include "platform/files/read_whole_file.h"

#include <fcntl.h>
#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <new>
#include <stdexcept>

#include "platform/files/system_calls_p.h"
#include "platform/files/unique_fd.h"

int ReadAll(int fd, off_t size, std::string& bytes, size_t maxSize) {
  bytes.clear();
  if (size_t(size) > maxSize) return EFBIG;
  try {
    // One byte more than the size, so that the end shows without a second resize.
    bytes.resize(size_t(size) + 1);
    size_t used = 0;
    for (;;) {
      if (used == bytes.size()) {
        if (used > maxSize) {
          bytes.clear();
          return EFBIG;
        }
        // Doubling stops at maxSize + 1 bytes, so filling that buffer shows the file is over the
        // limit: with maxSize 10, a buffer of 11 that fills gives EFBIG.
        bytes.resize(std::min(bytes.size() * 2, maxSize + 1));
      }
      const ssize_t n =
          AtomicFileSystemCalls().Pread(fd, bytes.data() + used, bytes.size() - used, off_t(used));
      if (n < 0 && errno == EINTR) continue;
      if (n < 0) {
        const int error = errno;
        bytes.clear();
        return error;
      }
      if (n == 0) break;
      used += size_t(n);
    }
    if (used > maxSize) {
      bytes.clear();
      return EFBIG;
    }
    bytes.resize(used);
  } catch (const std::bad_alloc&) {
    bytes.clear();
    bytes.shrink_to_fit();
    return ENOMEM;
  } catch (const std::length_error&) {
    bytes.clear();
    return ENOMEM;
  }
  return 0;
}

int ReadWholeFile(const std::string& Path, std::string& Bytes, size_t MaxSize) {
  Bytes.clear();
  // O_NONBLOCK keeps the open from waiting on a FIFO; such a file is then refused as EINVAL below.
  UniqueFd fd(open(Path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK));
  if (fd.Get() < 0) return errno;
  struct stat st {};
  if (fstat(fd.Get(), &st) != 0) return errno;
  if (S_ISDIR(st.st_mode)) return EISDIR;
  if (!S_ISREG(st.st_mode)) return EINVAL;
  return ReadAll(fd.Get(), st.st_size, Bytes, MaxSize);
}
