// Every Polish text of the placing overlay: what the button that opens it does, its name
// for screen readers, the screen labels, the window's numbers and the help line.
#ifndef OKNO_EDITOR_PLACING_PLACING_TEXTS_H
#define OKNO_EDITOR_PLACING_PLACING_TEXTS_H

#include <string>
#include <vector>

#include "editor/preview/desktop_geometry.h"

// What the settings window's button "Ustaw myszą…" does, for screen readers.
extern const char PlacingButtonDescription[];
// The overlay's name for screen readers.
extern const char PlacingAccessibleName[];
// The keys and clicks the overlay answers, shown on it.
extern const char PlacingHelp[];
// The box in which the four numbers are typed (W): its name, its captions and its line
// of keys.
extern const char NumbersEditorName[];
extern const char NumbersEditorWidth[];
extern const char NumbersEditorHeight[];
extern const char NumbersEditorLeft[];
extern const char NumbersEditorTop[];
extern const char NumbersEditorHelp[];
// How far from 0 a typed left or top position may go.
inline constexpr int TypedPositionLimit = 100000;
// Said when the window lay on no screen and the overlay brought it to the primary one.
extern const char PlacingBroughtBack[];

// The line under a screen's large number: its resolution, "1920 × 1080", and
// "1920 × 1080, główny" for the primary screen.
std::string ScreenLabel(const DesktopRect& Screen, bool Primary);

// The large number of screen Index: "2", or every number of a clone (screens with the
// same rectangle) as the screen map shows them, "1|2".
std::string ScreenNumbers(const std::vector<ScreenInfo>& Screens, int Index);

// Whether screen Index or a clone of it is the primary screen.
bool PrimaryOrItsClone(const std::vector<ScreenInfo>& Screens, int Index);

// The window's four numbers as the fields will show them: "1150 × 900, od lewej 385,
// od góry 90"; with Maximized, the state (named as the state list names it) and the
// screen it fills: "…; Maximized na ekranie 2".
std::string PlacingNumbers(const DesktopRect& Window, bool Maximized, int ScreenNumber);

#endif  // OKNO_EDITOR_PLACING_PLACING_TEXTS_H
