/*
 * Writes the pieces as one gather array in batches of at most IOV_MAX entries; after each write it
 * moves through the array past the bytes taken, so a short write resumes mid-piece and an EINTR
 * retries the same batch.
 */
#include "platform/files/write_pieces.h"

#include <limits.h>
#include <sys/uio.h>

#include <algorithm>
#include <cerrno>

#include "platform/files/fail.h"
#include "platform/files/system_calls_p.h"

off_t WritePieces(int Fd, const std::vector<std::string_view>& Pieces, const std::string& Name,
                  off_t Offset) {
  std::vector<iovec> iov;
  iov.reserve(Pieces.size());
  for (std::string_view piece : Pieces) {
    // Empty pieces are dropped, so every entry holds at least one byte.
    if (!piece.empty()) iov.push_back(iovec{const_cast<char*>(piece.data()), piece.size()});
  }
  off_t total = 0;
  for (size_t next = 0; next < iov.size();) {
    const int count = int(std::min<size_t>(iov.size() - next, IOV_MAX));
    ssize_t written = Offset < 0
                          ? AtomicFileSystemCalls().Writev(Fd, &iov[next], count)
                          : AtomicFileSystemCalls().Pwritev(Fd, &iov[next], count, Offset + total);
    if (written < 0 && errno == EINTR) continue;
    if (written < 0) Fail(errno, "write ", Name);
    if (written == 0) Fail(EIO, "write " + Name);
    total += written;
    // For example, 10 bytes written over entries of 4 and 8 consume the first entry and leave the
    // second starting 6 bytes in, with 2 left.
    while (written > 0) {
      iovec& v = iov[next];
      if (size_t(written) >= v.iov_len) {
        written -= ssize_t(v.iov_len);
        ++next;
      } else {
        v.iov_base = static_cast<char*>(v.iov_base) + written;
        v.iov_len -= size_t(written);
        written = 0;
      }
    }
  }
  return total;
}
