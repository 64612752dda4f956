// Writing a file's new content into the file itself, for the saves where a replacement
// would lose something the file has (other names, an owner or attributes the process
// cannot give a new file) or cannot be put at its name (a bind mount, a sticky folder).
#ifndef OKNO_PLATFORM_FILES_IN_PLACE_WRITE_H
#define OKNO_PLATFORM_FILES_IN_PLACE_WRITE_H

#include <sys/stat.h>

#include <string>
#include <string_view>
#include <vector>

#include "platform/files/links.h"

// Writes Pieces into the file File (its folder as opened by OpenFolderOf; every step
// works in it) in place of its content, keeping its inode and so
// its other names, owner, group, mode, access list and attributes. Fd is the file, open
// and locked, with status Before: the version the pieces were made from. First a
// recovery copy of the old content is written and flushed beside the file (see
// recovery_copy.h); then the new content is written over the old from the start, the
// file is cut to the new size and flushed, and the copy is removed. A crash at any step
// leaves the old or the new version, or a cut file with its recovery copy, which the
// next read or save puts back to the old version. Returns false, having written
// nothing, when the file changed since Before. Raises std::system_error on failure (no
// copy can be made beside the file, a full disk, an I/O error); the file then holds its
// old content, put back from the copy where the write had begun (should that fail too,
// the copy stays for the next read or save).
bool WriteInPlace(const FileInFolder& file, int fd, const struct stat& before,
                  const std::vector<std::string_view>& pieces);

#endif  // OKNO_PLATFORM_FILES_IN_PLACE_WRITE_H
