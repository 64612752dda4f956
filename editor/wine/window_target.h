// The window's part in the choice of the settings file: a prefix that cannot serve is
// shown in the error box, and the person chooses when several files exist.
#ifndef OKNO_EDITOR_WINE_WINDOW_TARGET_H
#define OKNO_EDITOR_WINE_WINDOW_TARGET_H

#include <optional>

#include "editor/wine/target_start.h"

// Finishes Start (of StartWithTarget for the window) once the application object exists:
// returns nothing when the window may open on the file chosen; else the exit status, after
// the error box (status 1) or a question closed without a choice (status 0).
std::optional<int> FinishWindowTarget(const TargetStart& Start);

#endif  // OKNO_EDITOR_WINE_WINDOW_TARGET_H
