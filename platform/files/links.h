// The names of files: the folder and the last component of a path, and the file the
// symbolic links at a name lead to.
#ifndef OKNO_PLATFORM_FILES_LINKS_H
#define OKNO_PLATFORM_FILES_LINKS_H

#include <string>

// Returns the name that the symbolic links at the last component of Path finally lead
// to (Path itself when it is no link; the missing target of a dangling link).
// Raises std::system_error (ELOOP) for a cycle of links.
std::string ResolveLinks(const std::string& Path);

// Returns the folder of Path: "." for a bare name, "/" for a name in the root.
std::string DirName(const std::string& path);

// Returns the last component of Path.
std::string BaseName(const std::string& path);

#endif  // OKNO_PLATFORM_FILES_LINKS_H
