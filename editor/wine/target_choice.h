// Which settings file the editor edits: the one named (--file), the companion's file in a
// named Wine prefix (--wine-prefix, WINEPREFIX), or the one that exists among the native
// file and the companion's files in the prefixes found.
#ifndef OKNO_EDITOR_WINE_TARGET_CHOICE_H
#define OKNO_EDITOR_WINE_TARGET_CHOICE_H

#include <cstdint>
#include <string>
#include <vector>

// What the choice rests on.
enum class TargetSource {
  FileOption,      // --file
  PrefixOption,    // --wine-prefix
  PrefixVariable,  // WINEPREFIX
  Native,          // no file found: the native file
  Found,           // the one file found
  Several,         // several files found: the person chooses
};

// A settings file of the companion that exists.
struct CandidateFile {
  std::string Path;
  std::string Prefix;     // the Wine prefix it lies in; empty for the native file
  std::int64_t Modified;  // when it was last changed, in seconds since 1970
};

// The choice made.
struct TargetChoice {
  TargetSource Source = TargetSource::Native;
  std::string File;                       // the file to edit; empty when Several
  std::string Prefix;                     // the Wine prefix of File, if it lies in one
  bool Searched = false;                  // the native file and the prefixes were looked at
  std::vector<CandidateFile> Candidates;  // the files that exist, when Searched
  std::vector<std::string> Skipped;       // prefixes found but not usable: Polish reasons
};

// What the choice is made from.
struct TargetRequest {
  std::string FileOption;      // --file's PATH; empty without it
  std::string PrefixOption;    // --wine-prefix's DIR; empty without it
  std::string PrefixVariable;  // WINEPREFIX; empty when unset
  std::string NativeFile;      // the settings file outside Wine
  std::string Home;            // the user's home folder; empty: no prefix is looked for
  std::string DataHome;        // $XDG_DATA_HOME, else Home/.local/share
  bool SearchAlways = false;   // look for the candidates even when a file or prefix is named
};

// Chooses the file: --file as given; else the companion's file in the prefix named by
// --wine-prefix (relative to the working folder), else by WINEPREFIX (absolute only);
// else the candidates (the native file and the companion's file in every prefix found,
// only files that exist, one file reached by two names counted once): none gives the
// native file, one gives that one, more give Several. A prefix found whose AppData cannot
// be had is skipped with its reason. Raises EWinePrefixError when a named prefix cannot
// serve or WINEPREFIX is relative (which Wine refuses too).
TargetChoice ChooseTargetFile(const TargetRequest& Request);

// Returns the request for this process: Request's options, WINEPREFIX, HOME and
// XDG_DATA_HOME (each only when it is an absolute path), and NativeFile.
TargetRequest TargetRequestNow(const std::string& FileOption, const std::string& PrefixOption,
                               const std::string& NativeFile);

#endif  // OKNO_EDITOR_WINE_TARGET_CHOICE_H
