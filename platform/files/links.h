// The names of files: the folder that holds a file, reached through the symbolic links on
// the way only where their owners may be trusted, and opened once, so that every later
// step works in that folder however its name is changed meanwhile.
#ifndef OKNO_PLATFORM_FILES_LINKS_H
#define OKNO_PLATFORM_FILES_LINKS_H

#include <sys/stat.h>
#include <sys/types.h>

#include <optional>
#include <string>

#include "platform/files/unique_fd.h"

// A file's folder, opened, and the file's name in it.
struct FileInFolder {
  UniqueFd folder;         // an O_PATH descriptor of the folder
  std::string folderName;  // the folder's name as walked, for messages
  std::string base;        // the file's name in the folder
  // Set when the last link at the file's name belongs to another user and was followed
  // because that user owns what it points to: the file must then exist and keep that
  // owner.
  std::optional<uid_t> requiredOwner;

  // Returns the file's full name as walked, for messages.
  std::string Name() const;
};

// Walks Path as the system would and returns the folder that finally holds the file it
// names (a missing file too). A symbolic link, at the file's name or in the folders on
// the way, is followed only when it belongs to the effective user or to root, or to the
// owner of what it points to (the rule the system applies to links in shared folders,
// here applied everywhere); otherwise raises std::system_error (EACCES). Also raises for
// a cycle of links (ELOOP), a name that is a folder (EISDIR) and any folder on the way
// that cannot be opened.
FileInFolder OpenFolderOf(const std::string& Path);

// Checks the file reached by Name, whose status is St (null when there is none), against
// the rule for the link that led to it: raises std::system_error (EACCES) when another
// user's link leads to a missing file (root must not create it) or to a file of another
// owner.
void CheckReachedFile(const FileInFolder& Name, const struct stat* St);

#endif  // OKNO_PLATFORM_FILES_LINKS_H
