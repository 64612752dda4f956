// A Wine prefix: where the programs that run in it find their AppData folder, and with it
// the companion's settings file.
#ifndef OKNO_EDITOR_WINE_WINE_PREFIX_H
#define OKNO_EDITOR_WINE_WINE_PREFIX_H

#include <stdexcept>
#include <string>

// A prefix that cannot serve; what() says in Polish what was wrong and names the file or
// folder.
class EWinePrefixError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Returns the Unix name of the AppData folder of the Wine prefix Prefix (a folder holding
// user.reg): the value AppData of the key
// Software\Microsoft\Windows\CurrentVersion\Explorer\Shell Folders in user.reg; failing
// that the same value of User Shell Folders with %USERPROFILE% (C:\users\<user>) and
// %USERNAME% expanded; only when neither is there C:\users\<user>\AppData\Roaming, where
// <user> is the name of the owner of user.reg. The Windows path is mapped as
// PrefixUnixPath does. Raises EWinePrefixError when Prefix is no prefix, user.reg cannot
// be read or is no Wine registry, the value is no absolute path with a drive letter or
// names an unknown variable, or the drive cannot be reached.
std::string PrefixAppDataDir(const std::string& Prefix);

// Returns the Unix name of WindowsPath ("C:\...") in Prefix: the drive letter through the
// link Prefix/dosdevices/<letter>: (relative to that folder, as Wine reads it), each later
// name matched to an existing one without regard to the case of ASCII letters, as Wine
// does (a name not found stays as written). Raises EWinePrefixError when the path has no
// drive letter, the prefix has no link for it, the link leads nowhere or into a loop, or
// it is another user's link to what is not theirs.
std::string PrefixUnixPath(const std::string& Prefix, const std::string& WindowsPath);

// Returns the companion's settings file in Prefix:
// PrefixAppDataDir(Prefix)/BRELMOK/Tarnel/tarnel_fb.ini.
std::string PrefixIniFileName(const std::string& Prefix);

#endif  // OKNO_EDITOR_WINE_WINE_PREFIX_H
