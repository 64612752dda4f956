/*
 * Lists Wine prefixes from a list of places: a place is either a prefix itself or a folder whose
 * entries are each tested as one. A folder counts as a prefix when it holds a user.reg that is a
 * regular file.
 */
#include "editor/wine/prefix_search.h"

#include <dirent.h>
#include <sys/stat.h>

#include <algorithm>

#include "platform/files/unique_dir.h"

namespace {

bool HoldsUserReg(const std::string& folder) {
  struct stat st;
  // stat follows links, so a linked user.reg counts while a folder named user.reg does not.
  return stat((folder + "/user.reg").c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

}  // namespace

std::vector<PrefixPlace> PrefixPlaces(const std::string& Home, const std::string& DataHome) {
  return {{Home + "/.wine", false},
          {DataHome + "/wineprefixes", true},
          {DataHome + "/bottles/bottles", true},
          {Home + "/.var/app/com.usebottles.bottles/data/bottles/bottles", true},
          {Home + "/.PlayOnLinux/wineprefix", true}};
}

std::vector<std::string> FindWinePrefixes(const std::vector<PrefixPlace>& Places) {
  std::vector<std::string> prefixes;
  for (const PrefixPlace& place : Places) {
    if (!place.HoldsPrefixes) {
      if (HoldsUserReg(place.Folder)) prefixes.push_back(place.Folder);
      continue;
    }
    const UniqueDir dir(opendir(place.Folder.c_str()));
    // A folder that is missing or cannot be opened is skipped.
    if (!dir) continue;
    std::vector<std::string> found;
    while (const dirent* entry = readdir(dir.get())) {
      const std::string name = entry->d_name;
      if (name == "." || name == "..") continue;
      // Entries of any type are tested; a plain file fails because nothing lies below it.
      if (HoldsUserReg(place.Folder + "/" + name)) found.push_back(place.Folder + "/" + name);
    }
    // readdir gives no fixed order, so each folder's prefixes are sorted by path while the places
    // keep their given order.
    std::sort(found.begin(), found.end());
    prefixes.insert(prefixes.end(), found.begin(), found.end());
  }
  return prefixes;
}
