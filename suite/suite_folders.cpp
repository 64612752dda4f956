#include <errno.h>
#include <fcntl.h>
#include <limits.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <string>
#include <system_error>

#include "platform/files/file_attributes.h"
#include "platform/files/links.h"
#include "platform/files/unique_fd.h"
#include "suite/exe_location.h"
#include "suite/suite_folders.h"

std::string DefaultDataFolder;

namespace {

bool IsAbsolute(const char* path) { return path && path[0] == '/'; }

bool IsFolder(const std::string& path) {
  struct stat st;
  return stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);  // follows links
}

// Creates Path and every missing parent, mode 0700, walking it as a save does: links of
// other users are followed only to what is theirs, and a folder created in a folder of
// another user (root working with a user's home) is given to that folder's owner and
// group, so that the user's own programs can use it. Returns false on the first failure.
bool ForceFolders(const std::string& path) {
  std::string::size_type pos = 0;
  while (pos != std::string::npos) {
    pos = path.find('/', pos + 1);
    const std::string prefix = path.substr(0, pos);
    if (prefix.empty()) continue;
    try {
      const FileInFolder name = OpenFolderOf(prefix);
      CheckReachedFile(name, nullptr);
      if (mkdirat(name.folder.Get(), name.base.c_str(), 0700) != 0) {
        if (errno != EEXIST) return false;
        continue;  // made meanwhile, or not a folder: the next step tells
      }
      const UniqueFd made(openat(name.folder.Get(), name.base.c_str(),
                                 O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
      if (made.Get() < 0) return false;
      TakeOwner(made.Get(), name.folder.Get(), nullptr);
    } catch (const std::system_error& e) {
      if (e.code().value() != EISDIR) return false;  // EISDIR: the folder is there
    }
  }
  return true;
}

// The per-user configuration folder's name, without a trailing '/'; raises
// std::system_error (ENOENT) when neither XDG_CONFIG_HOME nor HOME is an absolute path.
std::string ConfigFolderName() {
  const char* configHome = std::getenv("XDG_CONFIG_HOME");
  const char* home = std::getenv("HOME");
  if (IsAbsolute(configHome)) return configHome;
  if (IsAbsolute(home)) return IncludeTrailingPathDelimiter(home) + ".config";
  throw std::system_error(ENOENT, std::generic_category(),
                          "No per-user configuration folder: neither XDG_CONFIG_HOME "
                          "nor HOME is an absolute path");
}

// True when ForceFolders(Path) would be expected to succeed: Path is a folder, or the
// nearest part of it that exists is a folder this process may create entries in.
bool FoldersCouldBeMade(std::string path) {
  struct stat st;
  while (lstat(path.c_str(), &st) != 0) {
    if (errno != ENOENT) return false;
    const auto slash = path.find_last_of('/', path.find_last_not_of('/'));
    if (slash == std::string::npos) return false;
    path.resize(slash == 0 ? 1 : slash);
  }
  return IsFolder(path) && access(path.c_str(), W_OK | X_OK) == 0;
}

}  // namespace

bool ForceDirectories(const std::string& Dir) { return ForceFolders(Dir); }

bool IsWinNT() { return true; }

bool IsVistaOrLater() { return true; }

std::string IncludeTrailingPathDelimiter(const std::string& Dir) {
  if (!Dir.empty() && Dir.back() == '/') return Dir;
  return Dir + '/';
}

std::string UserAppDataDir() {
  const std::string base = ConfigFolderName();
  // Something else than a folder at that name (a regular file, say) makes the folder as
  // unavailable as one that cannot be created.
  if (!IsFolder(base)) {
    const int error = ForceFolders(base) ? ENOTDIR : errno;
    if (!IsFolder(base)) {
      throw std::system_error(error, std::generic_category(),
                              "Unable to create the per-user configuration folder " + base);
    }
  }
  return IncludeTrailingPathDelimiter(base);
}

std::string ExeDir() {
  std::string path(PATH_MAX, '\0');
  const ssize_t n = readlink("/proc/self/exe", path.data(), path.size());
  if (n > 0 && size_t(n) < path.size()) {
    path.resize(size_t(n));
  } else {
    // Without /proc, the name the program was started by leads to it, as for Qt's
    // applicationDirPath.
    std::string cwd(PATH_MAX, '\0');
    if (!getcwd(cwd.data(), cwd.size())) cwd.clear();
    cwd.resize(cwd.find('\0') == std::string::npos ? cwd.size() : cwd.find('\0'));
    path = ExecutablePathFromArgv0(program_invocation_name ? program_invocation_name : "", cwd,
                                   std::getenv("PATH"), [](const std::string& name) {
                                     struct stat st;
                                     return stat(name.c_str(), &st) == 0 && S_ISREG(st.st_mode) &&
                                            access(name.c_str(), X_OK) == 0;
                                   });
    if (path.empty()) {
      throw std::system_error(ENOENT, std::generic_category(),
                              "Unable to find the folder of the running executable");
    }
    if (char* resolved = realpath(path.c_str(), nullptr)) {
      path = resolved;
      free(resolved);
    }
  }
  return IncludeTrailingPathDelimiter(path.substr(0, path.rfind('/') + 1));
}

std::string AppDataSubDir(const std::string& SubDir) {
  if (!IsWinNT()) return ExeDir();
  try {
    const std::string result = UserAppDataDir() + SubDir;
    if (!IsFolder(result)) ForceFolders(result);
    return result;
  } catch (...) {
    return ExeDir();
  }
}

std::string ProgramDataDir(const std::string& Folder) {
  return IncludeTrailingPathDelimiter(AppDataSubDir(Folder.empty() ? DefaultDataFolder : Folder));
}

std::string FindProgramDataDir(const std::string& Folder) {
  try {
    const std::string base = ConfigFolderName();
    if (IsFolder(base) || FoldersCouldBeMade(base)) {
      return IncludeTrailingPathDelimiter(IncludeTrailingPathDelimiter(base) +
                                          (Folder.empty() ? DefaultDataFolder : Folder));
    }
  } catch (const std::system_error&) {
  }
  return ExeDir();
}

std::string IniFileNameFor(const std::string& Dir, const std::string& ExeName) {
  std::string name = ExeName.substr(ExeName.rfind('/') + 1);
  const auto dot = name.rfind('.');
  if (dot != std::string::npos) name.resize(dot);
  return IncludeTrailingPathDelimiter(Dir) + name + ".ini";
}
