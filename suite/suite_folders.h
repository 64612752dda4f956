// The suite support unit's Qt-free part (library suite_folders): per-user data folders
// with a fallback to the executable's folder, and settings-file names derived from
// executable names.
#ifndef OKNO_SUITE_SUITE_FOLDERS_H
#define OKNO_SUITE_SUITE_FOLDERS_H

#include <string>

// Folder name, relative to the application-data folder, that ProgramDataDir uses when
// it is given none. Set by the suite start-up, cleared by the suite shutdown.
extern std::string DefaultDataFolder;

// True: Linux is treated as the modern system family.
bool IsWinNT();
// True: Linux takes the branch for current systems.
bool IsVistaOrLater();

// Returns Dir with a '/' appended unless it already ends with one.
std::string IncludeTrailingPathDelimiter(const std::string& Dir);

// Returns the per-user configuration folder with a trailing '/': $XDG_CONFIG_HOME when it
// is an absolute path, else $HOME/.config. Creates it (mode 0700) when missing. Raises
// std::system_error when neither gives an absolute path (ENOENT), or when no folder is or
// can be made at that name (the error of the failed creation; ENOTDIR for a regular file
// there, say).
std::string UserAppDataDir();

// Returns the folder of the running executable, with a trailing '/': from /proc, else
// found from the name the program was started by (absolute, relative to the working
// folder, or searched in $PATH). Raises std::system_error (ENOENT) when neither finds it.
std::string ExeDir();

// Creates the folder Dir and every missing parent (mode 0700); a folder created inside a
// folder of another user (root working in a user's home) is given to that folder's owner
// and group. Returns false on the first failure.
bool ForceDirectories(const std::string& Dir);

// Returns UserAppDataDir followed by SubDir, creating the folder and its missing parents
// (mode 0700; a failed creation is not reported). When UserAppDataDir fails, returns
// ExeDir instead, without SubDir.
std::string AppDataSubDir(const std::string& SubDir);

// Returns AppDataSubDir of Folder (of DefaultDataFolder when Folder is empty), with a
// trailing '/'.
std::string ProgramDataDir(const std::string& Folder);

// Returns the folder ProgramDataDir(Folder) would return, without creating any folder:
// the per-user one when the configuration folder exists or looks as if it could be made
// (its nearest existing part is a folder this process may write to), else ExeDir.
std::string FindProgramDataDir(const std::string& Folder);

// Returns Dir (with a trailing '/') followed by the file-name part of ExeName whose
// extension is replaced by ".ini" (or to which ".ini" is appended when it has none).
std::string IniFileNameFor(const std::string& Dir, const std::string& ExeName);

#endif  // OKNO_SUITE_SUITE_FOLDERS_H
