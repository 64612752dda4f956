// Where Wine prefixes are looked for when none is named: the default prefix and the
// folders in which winetricks, Bottles and PlayOnLinux keep theirs. Only folder listings
// and one test per entry; no prefix is walked.
#ifndef OKNO_EDITOR_WINE_PREFIX_SEARCH_H
#define OKNO_EDITOR_WINE_PREFIX_SEARCH_H

#include <string>
#include <vector>

// A place searched: a prefix itself, or a folder whose entries are prefixes.
struct PrefixPlace {
  std::string Folder;
  bool HoldsPrefixes;  // the entries of Folder are the prefixes
};

// Returns the places searched for the user whose home folder is Home and whose data
// folder is DataHome ($XDG_DATA_HOME, else Home/.local/share): Home/.wine,
// DataHome/wineprefixes/*, DataHome/bottles/bottles/*,
// Home/.var/app/com.usebottles.bottles/data/bottles/bottles/* and
// Home/.PlayOnLinux/wineprefix/*.
std::vector<PrefixPlace> PrefixPlaces(const std::string& Home, const std::string& DataHome);

// Returns the prefixes in Places, in their order (entries of one folder sorted by name):
// the folders that hold a user.reg.
std::vector<std::string> FindWinePrefixes(const std::vector<PrefixPlace>& Places);

#endif  // OKNO_EDITOR_WINE_PREFIX_SEARCH_H
