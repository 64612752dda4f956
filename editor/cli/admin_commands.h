// The administrator's commands --get, --set and --defaults: the five values read and
// written without a window, by the same reading rules and the same save as the window's.
#ifndef OKNO_EDITOR_CLI_ADMIN_COMMANDS_H
#define OKNO_EDITOR_CLI_ADMIN_COMMANDS_H

#include <string>

#include "editor/cli/command_line.h"

// What a command did: its exit status, what goes to standard output and what to
// standard error.
struct AdminResult {
  int Status = 0;
  std::string Output;
  std::string Message;
};

// Runs Command (GetValues, SetValues or WriteDefaults) on the file Command.File names
// (whose folder must exist), else on the user's settings file, whose folder --get finds
// without creating it (FindTargetIniFileName) and --set and --defaults create as the
// window does (TargetIniFileName). Status 0 when done (for --get, the five lines as Output); 1 when
// the file could not be read or written, with a Polish message naming the file and the reason, the
// file being as it was.
AdminResult RunAdminCommand(const StartCommand& Command);

#endif  // OKNO_EDITOR_CLI_ADMIN_COMMANDS_H
