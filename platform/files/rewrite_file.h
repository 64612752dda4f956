// Crash-safe rewriting of a file that others may write too: the file is read under an
// advisory lock, the new content goes to a temporary file in the same folder (an unnamed
// one where the filesystem offers it), is flushed to disk and then renamed over the old
// file, so that the file always holds either its whole old content or its whole new
// content. Where the replacement would lose something of the file, or cannot be put at
// its name, the new content is written into the file itself, behind a recovery copy of
// the old content. A change by another writer between the read and the rename is
// noticed and the edit is made again on the changed file.
#ifndef OKNO_PLATFORM_FILES_REWRITE_FILE_H
#define OKNO_PLATFORM_FILES_REWRITE_FILE_H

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
// dangles); links are followed only by the rule of OpenFolderOf (links.h). The folder
// that holds the file is opened once per attempt and every step works in it. Buffer is
// memory the read may reuse.
// - The file must be a regular file of at most MaxSize bytes that the caller's effective
//   rights allow to read and write, and that has a write bit (EFBIG, EACCES, ...); a
//   missing file is created. New content larger than MaxSize is refused (EFBIG).
// - An existing file keeps its inode's other names, owner, group, permission bits,
//   access list and extended attributes; a new one gets 0666 less the umask, and the
//   owner and group of its folder where another user owns that folder and the process
//   may give it away. The file is replaced when it has one name and the process may give
//   the replacement all of these and rename it over the file; otherwise (more than one
//   name, an owner, group or attribute the process cannot give, a filesystem that cannot
//   set modes, a file bind-mounted at the name, another user's file in a sticky folder,
//   a folder the process may not create files in) it is written in place (see
//   in_place_write.h), which needs a recovery copy beside it: where none can be made,
//   the save fails. In a folder marked append-only or immutable, where neither a
//   replaced file nor a recovery copy could be removed again, an existing file is not
//   saved (EPERM).
// - A recovery copy left by a write in place that was cut is dealt with first: a file
//   still as the cut write left it gets its old version back.
// - An advisory lock (flock) on the file is held for the whole rewrite, so that two
//   rewrites never interleave; one waits LockWaitTime (file_lock.h) for the other,
//   then raises FileLockedError.
// - When the file changes between the read and the rename (device, inode, size,
//   modification or change time), it is read and edited again, a bounded number of
//   times (then EAGAIN). Where the filesystem can swap two names in one step, the new
//   file is swapped in and the file taken away is checked too, so that a change in the
//   last moment before the swap is put back and edited again rather than lost.
// - Stale temporary files of earlier rewrites of this file, which no running rewrite
//   holds locked and nothing has written for a few minutes, are removed from the folder
//   after a successful rewrite. In a folder marked append-only no temporary file is made
//   where it would need a name (EPERM).
// Raises std::system_error on failure; the file is then as it was and no temporary file
// of this rewrite is left behind. (Should a failed write in place not even manage to put
// the old content back, its recovery copy stays, and the next read or save does it.)
// Once the new content is in place, only a failing flush of the folder is still
// reported, as FolderFlushError.
void RewriteFile(const std::string& Path, std::string Buffer, size_t MaxSize,
                 const FileEditor& Edit);

#endif  // OKNO_PLATFORM_FILES_REWRITE_FILE_H
