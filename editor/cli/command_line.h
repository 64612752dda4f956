// The program's command line: --version, --help/-h, the administrator's commands --get,
// --set and --defaults, --file, and the check that a display is there before the toolkit
// tries to open one. Every other argument is left to Qt, which takes its own options and
// ignores the rest.
#ifndef OKNO_EDITOR_CLI_COMMAND_LINE_H
#define OKNO_EDITOR_CLI_COMMAND_LINE_H

#include <string>
#include <vector>

#include "editor/settings/window_settings.h"

// What the program does when it starts.
enum class StartAction {
  RunWindow,
  ShowVersion,
  ShowHelp,
  NoDisplay,
  GetValues,      // --get
  SetValues,      // --set KEY=VALUE...
  WriteDefaults,  // --defaults
  ShowTarget,     // --where
  BadUsage,
};

// The environment variables that tell the toolkit where to show its windows; an empty
// value counts as unset.
struct DisplayVariables {
  std::string Display;         // DISPLAY
  std::string WaylandDisplay;  // WAYLAND_DISPLAY
  std::string QtQpaPlatform;   // QT_QPA_PLATFORM
};

// The command line read.
struct StartCommand {
  StartAction Action = StartAction::RunWindow;
  std::string File;             // --file's PATH, as given; empty without --file
  std::string WinePrefix;       // --wine-prefix's DIR, as given; empty without it
  WindowSettingsChange Change;  // SetValues: the keys to write
  std::string Error;            // BadUsage: the Polish message, one line with its end
};

// Returns the display variables of this process's environment.
DisplayVariables DisplayVariablesNow();

// Reads the arguments Args (without the program name):
// - the first "--version", "--help" or "-h" decides (and help names the user's own file,
//   whatever --file says);
// - otherwise "--get", "--set" followed by KEY=VALUE arguments (up to the next argument
//   starting with '-'), "--defaults" or "--where", optionally with "--file PATH"
//   ("--file=PATH") and "--wine-prefix DIR" ("--wine-prefix=DIR"); any other argument
//   with one of these, two of them, a bad pair, a --set without pairs or a --file or
//   --wine-prefix without its value gives BadUsage;
// - otherwise the window (with --file's path and --wine-prefix's folder, if given):
//   NoDisplay when none of the
//   variables is set and no "-platform" or "-display" option (Qt's, also with two dashes)
//   names one, else RunWindow.
// The value following --file or one of Qt's options that take a value is never read as
// an option of ours.
StartCommand ParseCommandLine(const std::vector<std::string>& Args, const DisplayVariables& Env);

// Returns ParseCommandLine(Args, Env).Action.
StartAction ChooseStartAction(const std::vector<std::string>& Args, const DisplayVariables& Env);

// Returns the line --version prints: "okno_tarnel " and the project's version, and a line end.
std::string VersionText();

// Returns the Polish usage --help prints, naming IniFileName as the settings file.
std::string HelpText(const std::string& IniFileName);

// Returns the one line (with its line end) printed when there is no display to show the
// window on.
std::string NoDisplayText();

// Returns the one line (with its line end) printed when the toolkit could not open the
// display that Env or Args name; it names what was tried.
std::string DeadDisplayText(const std::vector<std::string>& Args, const DisplayVariables& Env);

#endif  // OKNO_EDITOR_CLI_COMMAND_LINE_H
