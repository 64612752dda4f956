// The suite support unit's start-up (library suite_startup, linked with Qt): the suite's
// family of executables, the default data folder each one gets, and the start-up and
// shutdown that name that folder, freeze the format settings and put Polish texts into
// the platform's dialogs. The start-up runs from the platform's unit registry; see
// suite_startup.cpp.
#ifndef OKNO_SUITE_SUITE_STARTUP_H
#define OKNO_SUITE_SUITE_STARTUP_H

#include <string>

// True when the running executable's upper-cased file name contains one of the suite's
// family markers TARNEL, GALDERIS or VORDELKA.
bool IsSuiteFamilyExe();

// True when the file-name part of ExePath (after its last '/', extension included),
// upper-cased, contains TARNEL, GALDERIS or VORDELKA. ExePath is UTF-8.
bool IsSuiteFamilyName(const std::string& ExePath);

// Returns the default data folder of the executable ExePath: "BRELMOK/Tarnel" for a
// member of the suite's family (IsSuiteFamilyName), otherwise "BRELMOK/" followed by the
// file-name part of ExePath without its extension (the part from its last dot on).
std::string DefaultDataFolderFor(const std::string& ExePath);

// Runs the suite start-up once (a second call does nothing): names DefaultDataFolder,
// freezes the application's format settings and installs the Polish platform texts.
// Needs the application object to exist.
void SuiteStartup();
// Runs the suite shutdown after a start-up: clears the unit's strings, so that a later
// start-up (of a new application object) runs again. The Polish texts stay in force.
void SuiteShutdown();

#endif  // OKNO_SUITE_SUITE_STARTUP_H
