/*
 * Resolves the executable's absolute name from argv[0], touching the file system only through the
 * IsExecutableFile callback.
 */
#include "suite/exe_location.h"

namespace {

std::string Joined(const std::string& dir, const std::string& name) {
  // This avoids a doubled '/': "/usr/bin/" and "app" give "/usr/bin/app". An empty dir yields the
  // name alone.
  if (dir.empty() || dir.back() == '/') return dir + name;
  return dir + '/' + name;
}

}  // namespace

std::string ExecutablePathFromArgv0(
    const std::string& Argv0, const std::string& WorkingDir, const char* SearchPath,
    const std::function<bool(const std::string&)>& IsExecutableFile) {
  if (Argv0.empty()) return {};
  if (Argv0.front() == '/') return Argv0;
  if (Argv0.find('/') != std::string::npos) {
    // A relative working folder cannot make the result absolute, so it gives the empty string.
    return WorkingDir.empty() || WorkingDir.front() != '/' ? std::string()
                                                           : Joined(WorkingDir, Argv0);
  }
  if (!SearchPath) return {};
  const std::string path = SearchPath;
  for (size_t begin = 0;;) {
    const size_t end = path.find(':', begin);
    std::string dir = path.substr(begin, end == std::string::npos ? end : end - begin);
    // An empty entry, such as a leading ':' or "::", stands for the working folder.
    if (dir.empty()) dir = WorkingDir;
    if (!dir.empty() && dir.front() == '/' && IsExecutableFile(Joined(dir, Argv0))) {
      return Joined(dir, Argv0);
    }
    if (end == std::string::npos) return {};
    begin = end + 1;
  }
}
