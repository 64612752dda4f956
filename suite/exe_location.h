// Where the running executable lies when the system cannot say (no /proc): the rule
// Qt's applicationFilePath follows, applied to the name the program was started by.
#ifndef OKNO_SUITE_EXE_LOCATION_H
#define OKNO_SUITE_EXE_LOCATION_H

#include <functional>
#include <string>

// Returns the absolute name of the executable started as Argv0: Argv0 itself when it is
// absolute; WorkingDir joined with Argv0 when Argv0 holds a '/'; otherwise the first
// folder of SearchPath (':'-separated, an empty entry meaning WorkingDir) in which
// IsExecutableFile finds it. Returns the empty string when none of these applies.
std::string ExecutablePathFromArgv0(
    const std::string& Argv0, const std::string& WorkingDir, const char* SearchPath,
    const std::function<bool(const std::string&)>& IsExecutableFile);

#endif  // OKNO_SUITE_EXE_LOCATION_H
