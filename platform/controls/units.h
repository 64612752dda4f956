// Start-up and shutdown of the program's units. A unit registers its two routines
// once (typically from a static initializer in its own object file); the application
// object runs the start-ups after it exists and the shutdowns, in reverse order, after
// the message loop has ended.
//
// The suite start-up is such a unit: suite/suite_startup.cpp registers SuiteStartup and
// SuiteShutdown here from a static initializer (an object library keeps it linked in), and
// TApplication's constructor runs InitializeUnits.
#ifndef OKNO_PLATFORM_CONTROLS_UNITS_H
#define OKNO_PLATFORM_CONTROLS_UNITS_H

struct UnitEntry {
  void (*Initialization)();
  void (*Finalization)();
};

// Adds a unit at the end of the start-up order. Returns true, for use in an initializer.
bool RegisterUnit(UnitEntry Unit);
// Runs the start-up of every registered unit, in registration order.
void InitializeUnits();
// Runs the shutdown of every started unit, in reverse order.
void FinalizeUnits();

#endif  // OKNO_PLATFORM_CONTROLS_UNITS_H
