// What a replacement file must be given so that it stands for the file it replaces: the
// owner and group, the extended attributes (the access list is the attribute
// system.posix_acl_access; security labels, user attributes) and the permission bits.
#ifndef OKNO_PLATFORM_FILES_FILE_ATTRIBUTES_H
#define OKNO_PLATFORM_FILES_FILE_ATTRIBUTES_H

#include <sys/stat.h>

// Gives the file Fd the owner and group of Old. Returns false when the process may not
// (an ordinary user cannot give a file away, and may set only a group of their own).
bool TakeOwner(int fd, const struct stat& old);

// Gives the file To exactly the extended attributes of the file From: copies each of
// From's and removes those To has (e.g. an access list inherited from its folder) that
// From has not. Returns false when any could not be read, set or removed (a replacement
// would then lose or change it). A filesystem without extended attributes has none.
bool CopyExtendedAttributes(int from, int to);

#endif  // OKNO_PLATFORM_FILES_FILE_ATTRIBUTES_H
