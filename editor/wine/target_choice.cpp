/*
 * Decides which settings file to edit from a TargetRequest: --file first, then --wine-prefix, then
 * WINEPREFIX, and else a search of the native file and of every prefix found. Search fills
 * Candidates with the files that exist, counting a file reached by two names once, and records why
 * a prefix could not give its file in Skipped. TargetRequestNow builds the request from this
 * process's environment.
 */
#include "editor/wine/target_choice.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <utility>

#include "editor/wine/prefix_search.h"
#include "editor/wine/wine_prefix.h"

namespace {

std::string Absolute(const std::string& path) {
  if (path.empty() || path[0] == '/') return path;
  std::string cwd(4096, '\0');
  if (!getcwd(cwd.data(), cwd.size())) return path;
  // getcwd fails on a folder name over 4095 characters, and the relative path is then returned as
  // it is.
  cwd.resize(cwd.find('\0'));
  // In the root folder this gives "/x" rather than "//x".
  return (cwd == "/" ? "" : cwd) + "/" + path;
}

std::string AbsoluteVariable(const char* name) {
  const char* value = std::getenv(name);
  // Unset or relative values both give "".
  return value && value[0] == '/' ? value : "";
}

// Adds Path when it is an existing file not yet among the candidates.
void AddIfExists(std::vector<CandidateFile>& candidates, std::vector<std::pair<dev_t, ino_t>>& seen,
                 const std::string& path, const std::string& prefix) {
  struct stat st;
  // stat follows links; folders are refused, other kinds of entries are not.
  if (stat(path.c_str(), &st) != 0 || S_ISDIR(st.st_mode)) return;
  // Device and inode catch one file reached by a link or a second name; the first name seen is
  // kept, so the native file comes first.
  for (const auto& [dev, ino] : seen) {
    if (dev == st.st_dev && ino == st.st_ino) return;
  }
  seen.emplace_back(st.st_dev, st.st_ino);
  candidates.push_back({path, prefix, std::int64_t(st.st_mtime)});
}

void Search(const TargetRequest& request, TargetChoice& choice) {
  choice.Searched = true;
  std::vector<std::pair<dev_t, ino_t>> seen;
  AddIfExists(choice.Candidates, seen, request.NativeFile, std::string());
  // Without a home folder only the native file is a candidate.
  if (request.Home.empty()) return;
  const std::string dataHome =
      request.DataHome.empty() ? request.Home + "/.local/share" : request.DataHome;
  for (const std::string& prefix : FindWinePrefixes(PrefixPlaces(request.Home, dataHome))) {
    try {
      AddIfExists(choice.Candidates, seen, PrefixIniFileName(prefix), prefix);
    } catch (const EWinePrefixError& e) {
      // One bad prefix is recorded and the search goes on.
      choice.Skipped.push_back(e.what());
    }
  }
}

}  // namespace

TargetChoice ChooseTargetFile(const TargetRequest& Request) {
  TargetChoice choice;
  // With SearchAlways the candidates are gathered before a named file or prefix returns, so a
  // report can still list them.
  if (Request.SearchAlways) Search(Request, choice);
  if (!Request.FileOption.empty()) {
    choice.Source = TargetSource::FileOption;
    choice.File = Request.FileOption;
    return choice;
  }
  const bool byOption = !Request.PrefixOption.empty();
  if (byOption || !Request.PrefixVariable.empty()) {
    // Wine itself refuses a relative WINEPREFIX.
    if (!byOption && Request.PrefixVariable[0] != '/') {
      throw EWinePrefixError("zmienna WINEPREFIX=" + Request.PrefixVariable +
                             " nie jest ścieżką bezwzględną, a takiej wymaga Wine");
    }
    choice.Source = byOption ? TargetSource::PrefixOption : TargetSource::PrefixVariable;
    choice.Prefix = Absolute(byOption ? Request.PrefixOption : Request.PrefixVariable);
    while (choice.Prefix.size() > 1 && choice.Prefix.back() == '/') choice.Prefix.pop_back();
    // Trailing slashes were dropped before this, "/x/pfx//" giving "/x/pfx" while "/" stays.
    choice.File = PrefixIniFileName(choice.Prefix);
    return choice;
  }
  // Avoids a second search when SearchAlways already ran one.
  if (!choice.Searched) Search(Request, choice);
  if (choice.Candidates.empty()) {
    choice.Source = TargetSource::Native;
    choice.File = Request.NativeFile;
  } else if (choice.Candidates.size() == 1) {
    choice.Source = TargetSource::Found;
    choice.File = choice.Candidates[0].Path;
    choice.Prefix = choice.Candidates[0].Prefix;
  } else {
    // File stays empty; the caller must pick one of Candidates.
    choice.Source = TargetSource::Several;
  }
  return choice;
}

TargetRequest TargetRequestNow(const std::string& FileOption, const std::string& PrefixOption,
                               const std::string& NativeFile) {
  TargetRequest request;
  request.FileOption = FileOption;
  request.PrefixOption = PrefixOption;
  const char* variable = std::getenv("WINEPREFIX");
  // An empty WINEPREFIX is treated as unset.
  request.PrefixVariable = variable ? variable : "";
  request.NativeFile = NativeFile;
  request.Home = AbsoluteVariable("HOME");
  request.DataHome = AbsoluteVariable("XDG_DATA_HOME");
  return request;
}
