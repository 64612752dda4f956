// Crash-safe rewriting of a file that others may write too: the file is read under an
// advisory lock, the new content goes to a temporary file in the same folder (an unnamed
// one where the filesystem offers it), is flushed to disk and then renamed over the old
// file, so that the file always holds either its whole old content or its whole new
// content. A change by another writer between the read and the rename is noticed and
// the edit is made again on the changed file.
#ifndef OKNO_PLATFORM_FILES_ATOMIC_FILE_H
#define OKNO_PLATFORM_FILES_ATOMIC_FILE_H

#include <fcntl.h>
#include <sys/types.h>
#include <sys/uio.h>

#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// Computes the new content of a file from Bytes, its current content (empty when the
// file does not exist, Exists false). Returns the new content as consecutive pieces,
// which must stay valid until the next call or the end of the rewrite, or nothing when
// the file is to stay as it is. May be called again with a fresh read of the file.
using FileEditor =
    std::function<std::optional<std::vector<std::string_view>>(std::string&& Bytes, bool Exists)>;

// Rewrites the file Path with what Edit makes of its content. A symbolic link at Path
// stays a link and the file it finally points to is rewritten (created when the link
// dangles). Buffer is memory the read may reuse.
// - The file must be a regular file of at most MaxSize bytes that the caller's effective
//   rights allow to read and write (EFBIG, EACCES, ...); a missing file is created.
// - An existing file keeps its permission bits and, as far as the system allows, its
//   owner and group; a new one gets 0666 less the umask.
// - An advisory lock (flock) on the file is held for the whole rewrite, so that two
//   rewrites never interleave; one waits up to a few seconds for the other.
// - When the file changes between the read and the rename (device, inode, size,
//   modification or change time), it is read and edited again, a bounded number of
//   times (then EAGAIN). Where the filesystem can swap two names in one step, the new
//   file is swapped in and the file taken away is checked too, so that a change in the
//   last moment before the swap is put back and edited again rather than lost.
// - Stale temporary files of earlier rewrites of this file, which no running rewrite
//   holds locked, are removed from the folder after a successful rewrite.
// Raises std::system_error on failure; the file is then as it was and no temporary file
// of this rewrite is left behind. Once the new content is in place, only a failing
// flush of the folder is still reported.
void RewriteFile(const std::string& Path, std::string Buffer, size_t MaxSize,
                 const FileEditor& Edit);

// Reads the regular file Path into Bytes, reusing its memory. Returns 0 or the error
// number: ENOENT for a missing file, EFBIG when it holds more than MaxSize bytes, ENOMEM
// when its content does not fit in memory, EINVAL for something other than a regular
// file. Opens read-only and never blocks on a FIFO or on a lock.
int ReadWholeFile(const std::string& Path, std::string& Bytes, size_t MaxSize);

// Returns the name that the symbolic links at the last component of Path finally lead
// to (Path itself when it is no link; the missing target of a dangling link).
// Raises std::system_error (ELOOP) for a cycle of links.
std::string ResolveLinks(const std::string& Path);

// The system calls through which RewriteFile reads, writes, flushes and renames. Tests
// swap them to simulate a full disk, a short write, a failing flush, a filesystem
// without unnamed temporary files, or another writer acting at a given moment.
struct AtomicFileCalls {
  ssize_t (*Writev)(int Fd, const struct iovec* Iov, int Count);
  int (*Fsync)(int Fd);
  int (*Rename)(const char* From, const char* To);
  // Opens the temporary file (with O_TMPFILE where it is tried).
  int (*OpenTemp)(const char* Path, int Flags, mode_t Mode);
  ssize_t (*Pread)(int Fd, void* Buffer, size_t Count, off_t Offset);
  // Swaps the files at two names in one step (renameat2 with RENAME_EXCHANGE).
  int (*Exchange)(const char* From, const char* To);
};

// Returns the calls in use; they are the system's own unless a test changed them.
AtomicFileCalls& AtomicFileSystemCalls();

#endif  // OKNO_PLATFORM_FILES_ATOMIC_FILE_H
