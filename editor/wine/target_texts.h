// The Polish texts about which settings file the editor edits: the candidates, the
// refusal when several exist, the report of --where and the window's file line.
#ifndef OKNO_EDITOR_WINE_TARGET_TEXTS_H
#define OKNO_EDITOR_WINE_TARGET_TEXTS_H

#include <cstdint>
#include <string>

#include "editor/wine/target_choice.h"

// Returns Seconds (since 1970) as local "YYYY-MM-DD HH:MM".
std::string ChangeTime(std::int64_t Seconds);

// Returns Path with the home folder at its start written as "~" (Home from $HOME when
// empty); Path as it is elsewhere.
std::string ShortPath(const std::string& Path, std::string Home = std::string());

// Returns where File lies, for lists: "prefiks Wine PREFIX" or "poza Wine".
std::string PlaceText(const CandidateFile& File);

// Returns one line (without its end) naming File, its place and when it was last changed.
std::string CandidateLine(const CandidateFile& File);

// Returns the message (lines with their ends, each starting "okno_tarnel: " or with two
// spaces) printed when several files exist and a command must not choose: every file and
// how to choose one (--file, --wine-prefix).
std::string SeveralFilesMessage(const TargetChoice& Choice);

// Returns the report of --where: the file the editor would edit and why, or that several
// exist; then every candidate found, the prefixes skipped with their reasons, and the
// places searched (Places, of PrefixPlaces).
std::string TargetReport(const TargetChoice& Choice, const std::string& SearchedPlaces);

// Returns the places searched for prefixes, one per line with two leading spaces, for
// the user whose home folder is Home and data folder DataHome.
std::string SearchedPlacesText(const std::string& Home, const std::string& DataHome);

// Returns why Choice took its file, in a few words ("opcja --file", "zmienna WINEPREFIX").
std::string SourceText(const TargetChoice& Choice);

#endif  // OKNO_EDITOR_WINE_TARGET_TEXTS_H
