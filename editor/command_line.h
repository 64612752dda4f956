// The program's command line: --version, --help/-h, and the check that a display is
// there before the toolkit tries to open one. Every other argument is left to Qt, which
// takes its own options and ignores the rest.
#ifndef OKNO_EDITOR_COMMAND_LINE_H
#define OKNO_EDITOR_COMMAND_LINE_H

#include <string>
#include <vector>

// What the program does when it starts.
enum class StartAction { RunWindow, ShowVersion, ShowHelp, NoDisplay };

// The environment variables that tell the toolkit where to show its windows; an empty
// value counts as unset.
struct DisplayVariables {
  std::string Display;         // DISPLAY
  std::string WaylandDisplay;  // WAYLAND_DISPLAY
  std::string QtQpaPlatform;   // QT_QPA_PLATFORM
};

// Returns the display variables of this process's environment.
DisplayVariables DisplayVariablesNow();

// Chooses the start action for the arguments Args (without the program name): the first
// "--version", "--help" or "-h" decides; otherwise NoDisplay when none of the variables is
// set and no "-platform" or "-display" option (Qt's, also with two dashes) names one,
// else RunWindow. The value following one of Qt's options that take a value is never
// read as an option of ours.
StartAction ChooseStartAction(const std::vector<std::string>& Args, const DisplayVariables& Env);

// Returns the line --version prints: "okno_tarnel 1.0.0.0" and a line end.
std::string VersionText();

// Returns the short Polish usage --help prints, naming IniFileName as the settings file.
std::string HelpText(const std::string& IniFileName);

// Returns the one line (with its line end) printed when there is no display to show the
// window on.
std::string NoDisplayText();

#endif  // OKNO_EDITOR_COMMAND_LINE_H
