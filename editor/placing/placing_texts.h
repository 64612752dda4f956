// Every Polish text of the placing overlay: what the button that opens it does, its name
// for screen readers, the screen labels, the window's numbers and the help line.
#ifndef OKNO_EDITOR_PLACING_PLACING_TEXTS_H
#define OKNO_EDITOR_PLACING_PLACING_TEXTS_H

#include <string>

#include "editor/preview/desktop_geometry.h"

// What the settings window's button "Ustaw myszą…" does, for screen readers.
extern const char PlacingButtonDescription[];
// The overlay's name for screen readers.
extern const char PlacingAccessibleName[];
// The keys and clicks the overlay answers, shown on it.
extern const char PlacingHelp[];
// Said when the window lay on no screen and the overlay brought it to the primary one.
extern const char PlacingBroughtBack[];

// The line under a screen's large number: its resolution, "1920 × 1080", and
// "1920 × 1080, główny" for the primary screen.
std::string ScreenLabel(const DesktopRect& Screen, bool Primary);

// The window's four numbers as the fields will show them: "1150 × 900, od lewej 385,
// od góry 90"; with Maximized, the screen it fills is named too.
std::string PlacingNumbers(const DesktopRect& Window, bool Maximized, int ScreenNumber);

#endif  // OKNO_EDITOR_PLACING_PLACING_TEXTS_H
