// The system calls through which RewriteFile and ReadWholeFile read, write, flush and
// rename, and those of the write in place and its recovery copy, in a table that tests
// swap. Only the file mechanics and their tests include this header.
#ifndef OKNO_PLATFORM_FILES_SYSTEM_CALLS_P_H
#define OKNO_PLATFORM_FILES_SYSTEM_CALLS_P_H

#include <fcntl.h>
#include <sys/types.h>
#include <sys/uio.h>

#include <cstddef>

// Tests swap them to simulate a full disk, a short write, a failing flush, a filesystem
// without unnamed temporary files or without modes, another writer acting at a given
// moment, or a crash at any step of a write in place.
struct FileSystemCalls {
  ssize_t (*Writev)(int Fd, const struct iovec* Iov, int Count);
  int (*Fsync)(int Fd);
  // Renames From to To, both in the folder Dir.
  int (*Rename)(int Dir, const char* From, const char* To);
  // Opens the temporary file Path in the folder Dir (with O_TMPFILE where it is tried),
  // and the recovery copy of a write in place.
  int (*OpenTemp)(int Dir, const char* Path, int Flags, mode_t Mode);
  ssize_t (*Pread)(int Fd, void* Buffer, size_t Count, off_t Offset);
  // Swaps the files at two names in the folder Dir in one step (renameat2 with
  // RENAME_EXCHANGE).
  int (*Exchange)(int Dir, const char* From, const char* To);
  int (*Fchmod)(int Fd, mode_t Mode);
  // The write in place: its content, its new end, and the removal of its recovery copy
  // Name in the folder Dir.
  ssize_t (*Pwritev)(int Fd, const struct iovec* Iov, int Count, off_t Offset);
  int (*Ftruncate)(int Fd, off_t Length);
  int (*Unlink)(int Dir, const char* Name);
};

// Returns the calls in use; they are the system's own unless a test changed them.
FileSystemCalls& AtomicFileSystemCalls();

#endif  // OKNO_PLATFORM_FILES_SYSTEM_CALLS_P_H
