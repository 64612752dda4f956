// What a replacement file must be given so that it stands for the file it replaces: the
// owner and group, the extended attributes (the access list is the attribute
// system.posix_acl_access; security labels, user attributes) and the permission bits;
// and whether a folder's marks let a name made there ever go again.
#ifndef OKNO_PLATFORM_FILES_FILE_ATTRIBUTES_H
#define OKNO_PLATFORM_FILES_FILE_ATTRIBUTES_H

#include <sys/stat.h>
#include <sys/types.h>

// Gives the file Fd, which the process has just made in the folder Dir, its owner and
// group. Old given (a replacement or a recovery copy): those of the file Old it stands
// for; returns false when the process may not (an ordinary user cannot give a file away,
// and may set only a group of their own). Old null (a new file): those of the folder
// where another user owns it, so that what root creates in a user's folder stays usable
// by that user; where that is not allowed the file stays the process's own, and true is
// returned.
bool TakeOwner(int fd, int dir, const struct stat* old);

// Gives the file To exactly the extended attributes of the file From: copies each of
// From's and removes those To has (e.g. an access list inherited from its folder) that
// From has not. Returns false when any could not be read, set or removed (a replacement
// would then lose or change it). A filesystem without extended attributes has none.
bool CopyExtendedAttributes(int from, int to);

// Returns true when the user Uid may write the file Fd (status St) by its owner, mode and
// access list, or is root or the file's owner (who may give themselves the right). The
// user's groups are those of the user database.
bool UserMayWrite(int fd, const struct stat& st, uid_t uid);

// Gives the file Copy, just made by the process to hold the old content of the file Fd
// (status St), the group of that file where the process may, and read access for every
// user whom the file's mode or access list lets read or write it (the file's owner among
// them), while no one but the copy's owner may write it. Gives what it can: where the
// filesystem has no access lists, the mode's group and other bits.
void ShareWithWriters(int copy, int fd, const struct stat& st);

// Returns true when the folder Dir is marked append-only or immutable (chattr +a, +i): a
// name made there can never be removed or renamed again, so no temporary file or copy
// belongs there.
bool FolderKeepsNames(int Dir);

#endif  // OKNO_PLATFORM_FILES_FILE_ATTRIBUTES_H
