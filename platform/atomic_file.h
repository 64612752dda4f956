// Crash-safe replacement of a file: the new content goes to a temporary file in the
// same folder, is flushed to disk and then renamed over the old file, so that the file
// always holds either its whole old content or its whole new content.
#ifndef OKNO_PLATFORM_ATOMIC_FILE_H
#define OKNO_PLATFORM_ATOMIC_FILE_H

#include <sys/types.h>
#include <sys/uio.h>

#include <string>
#include <string_view>
#include <vector>

// Replaces the file Path by the concatenation of Pieces. A symbolic link at Path stays a
// link and the file it finally points to is replaced (created when the link dangles).
// An existing file keeps its permission bits; a new one gets 0666 less the umask.
// Raises std::system_error on failure; the file is then as it was and no temporary
// file is left behind.
void ReplaceFileContents(const std::string& Path, const std::vector<std::string_view>& Pieces);

// Returns the name that the symbolic links at the last component of Path finally lead
// to (Path itself when it is no link; the missing target of a dangling link).
// Raises std::system_error (ELOOP) for a cycle of links.
std::string ResolveLinks(const std::string& Path);

// The system calls through which ReplaceFileContents writes, flushes and renames.
// Tests swap them to simulate a full disk, a short write or a failing flush.
struct AtomicFileCalls {
  ssize_t (*Writev)(int Fd, const struct iovec* Iov, int Count);
  int (*Fsync)(int Fd);
  int (*Rename)(const char* From, const char* To);
};

// Returns the calls in use; they are the system's own unless a test changed them.
AtomicFileCalls& AtomicFileSystemCalls();

#endif  // OKNO_PLATFORM_ATOMIC_FILE_H
