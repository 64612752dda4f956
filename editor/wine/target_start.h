// The choice of the settings file when the program starts: the file made the one that
// TargetIniFileName gives, the refusal of commands when several files exist, and the
// report of --where.
#ifndef OKNO_EDITOR_WINE_TARGET_START_H
#define OKNO_EDITOR_WINE_TARGET_START_H

#include <string>

#include "editor/wine/target_choice.h"

// What the start makes of the choice.
struct TargetStart {
  int Status = 0;       // 0: go on (or, for --where, done); else end with this status
  std::string Output;   // for standard output
  std::string Message;  // for standard error, lines with their ends
  TargetChoice Choice;
};

// Chooses the file (ChooseTargetFile) from --file's File, --wine-prefix's WinePrefix, this
// process's environment and the native file (FindTargetIniFileName without --file). One
// file chosen: makes TargetIniFileName give it (a file in a Wine prefix with its folder
// created when missing, the native file as without Wine) and returns status 0. Several
// files: status 2 with SeveralFilesMessage; for the window (ForWindow) status 0, the
// person choosing from Choice.Candidates (UseCandidate). A named prefix that cannot
// serve, or a relative WINEPREFIX: status 1 with its message.
TargetStart StartWithTarget(const std::string& File, const std::string& WinePrefix, bool ForWindow);

// Makes TargetIniFileName give File, chosen among the candidates.
void UseCandidate(const CandidateFile& File);

// Returns the report of --where as Output with status 0, or status 1 with the message of
// a named prefix that cannot serve.
TargetStart ReportTarget(const std::string& File, const std::string& WinePrefix);

// Returns where the file that TargetIniFileName gives lies, in Polish, for the window:
// "prefiks Wine DIR", "poza Wine" or "wskazany opcją --file"; empty before a start.
std::string TargetPlace();

#endif  // OKNO_EDITOR_WINE_TARGET_START_H
