/*
 * Finds where a Wine prefix keeps AppData. PrefixAppDataDir reads user.reg and looks up AppData
 * under Shell Folders, then User Shell Folders, expanding the variables it knows with the name of
 * user.reg's owner. It hands the resulting Windows path to PrefixUnixPath, which resolves the
 * drive through dosdevices and matches each later name without regard to ASCII case. Every failure
 * is raised as EWinePrefixError, and registry format errors are wrapped in one.
 */
#include "editor/wine/wine_prefix.h"

#include <dirent.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <optional>
#include <vector>

#include "editor/cli/error_texts.h"
#include "editor/wine/user_reg.h"
#include "platform/files/read_whole_file.h"
#include "platform/files/unique_dir.h"

namespace {

const char* const ShellFolders =
    "Software\\Microsoft\\Windows\\CurrentVersion\\Explorer\\Shell Folders";
const char* const UserShellFolders =
    "Software\\Microsoft\\Windows\\CurrentVersion\\Explorer\\User Shell Folders";
// A registry larger than this is no prefix's user.reg.
constexpr std::size_t RegistrySizeLimit = std::size_t(64) << 20;

[[noreturn]] void Fail(const std::string& message) { throw EWinePrefixError(message); }

std::string Lower(std::string text) {
  for (char& c : text) {
    if (c >= 'A' && c <= 'Z') c = char(c - 'A' + 'a');
  }
  return text;
}

std::string WithoutTrailingSlash(std::string path) {
  while (path.size() > 1 && path.back() == '/') path.pop_back();
  return path;
}

// The name of the user who owns Path: Wine names the profile folder after the user that
// runs it, who owns the prefix.
std::string OwnerName(const std::string& path) {
  struct stat st;
  if (stat(path.c_str(), &st) == 0) {
    std::vector<char> buffer(16384);
    struct passwd entry, *found = nullptr;
    if (getpwuid_r(st.st_uid, &entry, buffer.data(), buffer.size(), &found) == 0 && found) {
      return found->pw_name;
    }
  }
  const char* user = std::getenv("USER");
  return user && *user ? user : "root";
}

// Expands %USERPROFILE% and %USERNAME% in Path (names in any case).
std::string Expand(const std::string& path, const std::string& user, const std::string& shown) {
  std::string out;
  std::size_t pos = 0;
  while (pos < path.size()) {
    const std::size_t open = path.find('%', pos);
    const std::size_t close = open == std::string::npos ? open : path.find('%', open + 1);
    if (close == std::string::npos) {
      out += path.substr(pos);
      break;
    }
    out += path.substr(pos, open - pos);
    const std::string name = path.substr(open + 1, close - open - 1);
    if (Lower(name) == "userprofile") {
      out += "C:\\users\\" + user;
    } else if (Lower(name) == "username") {
      out += user;
    } else {
      Fail("rejestr Wine " + shown + " podaje folder AppData „" + path + "” ze zmienną %" + name +
           "%, której program nie zna");
    }
    pos = close + 1;
  }
  return out;
}

// The entry of Folder whose name equals Name without regard to ASCII case.
std::optional<std::string> FindWithoutCase(const std::string& folder, const std::string& name) {
  const UniqueDir dir(opendir(folder.c_str()));
  if (!dir) return std::nullopt;
  const std::string wanted = Lower(name);
  while (const dirent* entry = readdir(dir.get())) {
    if (Lower(entry->d_name) == wanted) return std::string(entry->d_name);
  }
  return std::nullopt;
}

// lstat is used, so a symlink to a folder does not count.
bool IsRealFolder(const std::string& path) {
  struct stat st;
  return lstat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

// The folder the drive link Link (in Devices) leads to.
std::string DriveRoot(const std::string& devices, const std::string& link, const std::string& drive,
                      const std::string& prefix) {
  struct stat st;
  if (lstat(link.c_str(), &st) != 0) {
    Fail("prefiks Wine " + prefix + " nie ma dysku " + drive + " (brak dowiązania " + link + ")");
  }
  std::string root = link;
  if (S_ISLNK(st.st_mode)) {
    std::string text(4096, '\0');
    const ssize_t n = readlink(link.c_str(), text.data(), text.size());
    if (n <= 0) Fail("nie można odczytać dowiązania " + link + ": " + SystemErrorText(errno));
    text.resize(std::size_t(n));
    struct stat to;
    // A link owned by neither the caller nor root is accepted only when what it leads to belongs
    // to the link's owner.
    if (st.st_uid != geteuid() && st.st_uid != 0 &&
        (stat(link.c_str(), &to) != 0 || to.st_uid != st.st_uid)) {
      Fail("dowiązanie " + link +
           " należy do innego użytkownika i prowadzi do tego, co nie jest "
           "jego");
    }
    // Since devices is Prefix/dosdevices, "../drive_c" resolves to Prefix/drive_c. Other relative
    // targets resolve from inside dosdevices.
    if (text[0] == '/') {
      root = text;
    } else if (text.compare(0, 3, "../") == 0 && IsRealFolder(devices)) {
      root = prefix + "/" + text.substr(3);
    } else {
      root = devices + "/" + text;
    }
  }
  struct stat target;
  // stat follows the link, so this checks the final target exists and is a directory.
  if (stat(link.c_str(), &target) != 0) {
    if (errno == ELOOP) Fail("dowiązanie " + link + " tworzy pętlę dowiązań");
    Fail("dysk " + drive + " prefiksu Wine " + prefix + " prowadzi do " + root +
         ", którego nie ma (" + SystemErrorText(errno) + ")");
  }
  if (!S_ISDIR(target.st_mode)) Fail("dysk " + drive + " (" + root + ") nie jest katalogiem");
  return WithoutTrailingSlash(root);
}

}  // namespace

std::string PrefixUnixPath(const std::string& Prefix, const std::string& WindowsPath) {
  const std::string prefix = WithoutTrailingSlash(Prefix);
  const char letter = WindowsPath.empty() ? '\0' : WindowsPath[0];
  // The path needs a letter, a colon, and then either nothing or a separator. So "C:" is accepted
  // and "C:foo" is rejected.
  const bool hasDrive =
      ((letter >= 'a' && letter <= 'z') || (letter >= 'A' && letter <= 'Z')) &&
      WindowsPath.size() >= 2 && WindowsPath[1] == ':' &&
      (WindowsPath.size() == 2 || WindowsPath[2] == '\\' || WindowsPath[2] == '/');
  if (!hasDrive) Fail("„" + WindowsPath + "” nie jest ścieżką z literą dysku");
  // The link is named by the lowercase "c:", while messages show the uppercase letter.
  const std::string drive = Lower(WindowsPath.substr(0, 2));
  const std::string devices = prefix + "/dosdevices";
  std::string path =
      DriveRoot(devices, devices + "/" + drive, std::string(1, char(letter & ~0x20)) + ":", prefix);
  std::vector<std::string> names;
  std::size_t start = 2;
  while (start < WindowsPath.size()) {
    std::size_t end = WindowsPath.find_first_of("\\/", start);
    if (end == std::string::npos) end = WindowsPath.size();
    const std::string name = WindowsPath.substr(start, end - start);
    if (name == "..") {
      if (!names.empty()) names.pop_back();
    } else if (!name.empty() && name != ".") {
      names.push_back(name);
    }
    start = end + 1;
  }
  bool exists = true;
  for (const std::string& name : names) {
    struct stat st;
    std::string found = name;
    // An exact lstat match is tried first. Once a name is not found even without regard to case,
    // the names after it are appended as written, without further lookups.
    if (exists && lstat((path + "/" + name).c_str(), &st) != 0) {
      const auto match = FindWithoutCase(path, name);
      exists = match.has_value();
      if (match) found = *match;
    }
    path += "/" + found;
  }
  return path;
}

std::string PrefixAppDataDir(const std::string& Prefix) {
  const std::string prefix = WithoutTrailingSlash(Prefix);
  struct stat st;
  if (stat(prefix.c_str(), &st) != 0) {
    Fail("„" + prefix + "” nie jest prefiksem Wine: " + SystemErrorText(errno));
  }
  if (!S_ISDIR(st.st_mode)) Fail("„" + prefix + "” nie jest prefiksem Wine: to nie katalog");
  const std::string userReg = prefix + "/user.reg";
  std::string text;
  // A missing user.reg gets its own message, naming the folder as no prefix.
  const int error = ReadWholeFile(userReg, text, RegistrySizeLimit);
  if (error == ENOENT) Fail("„" + prefix + "” nie jest prefiksem Wine: brak pliku user.reg");
  if (error != 0) {
    Fail("nie można odczytać rejestru Wine " + userReg + ": " + SystemErrorText(error));
  }
  // The owner of user.reg stands for the user Wine named the profile folder after.
  const std::string user = OwnerName(userReg);
  std::string windowsPath;
  try {
    const auto shell = FindRegistryString(text, ShellFolders, "AppData");
    // User Shell Folders is read only when Shell Folders has no AppData value or an empty one.
    const auto userShell = shell && !shell->Text.empty()
                               ? std::nullopt
                               : FindRegistryString(text, UserShellFolders, "AppData");
    if (shell && !shell->Text.empty()) {
      // A Shell Folders value is expanded only when it is REG_EXPAND_SZ, while a User Shell
      // Folders value is always expanded. An unknown variable raises EWinePrefixError, which this
      // catch does not take.
      windowsPath = shell->Expandable ? Expand(shell->Text, user, userReg) : shell->Text;
    } else if (userShell && !userShell->Text.empty()) {
      windowsPath = Expand(userShell->Text, user, userReg);
    } else {
      windowsPath = "C:\\users\\" + user + "\\AppData\\Roaming";
    }
  } catch (const ERegistryFormatError& e) {
    Fail("rejestr Wine " + userReg + " jest uszkodzony (" + e.what() + ")");
  }
  try {
    return PrefixUnixPath(prefix, windowsPath);
  } catch (const EWinePrefixError& e) {
    Fail("folder AppData „" + windowsPath + "” z rejestru " + userReg + ": " + e.what());
  }
}

std::string PrefixIniFileName(const std::string& Prefix) {
  return PrefixAppDataDir(Prefix) + "/BRELMOK/Tarnel/tarnel_fb.ini";
}
