// The suite support unit shared by the suite's programs: per-user data folders with a
// fallback to the executable's folder, settings-file names derived from executable
// names, and the start-up that names the program's default data folder, freezes the
// format settings and puts Polish texts into the platform's dialogs.
#ifndef OKNO_SUITE_SUITE_SUPPORT_H
#define OKNO_SUITE_SUITE_SUPPORT_H

// The chief header of the unit, for the program's code; it includes the headers of the
// unit's two libraries. Code that must stay free of Qt includes only suite_folders.h.
#include "suite/suite_folders.h"
#include "suite/suite_startup.h"

#endif  // OKNO_SUITE_SUITE_SUPPORT_H
