// Where the companion's main window will land on the user's screens: the screen it opens
// on, whether its title strip can be reached, and the note the editor shows about it.
// Pure functions of the screens and the values in the fields.
#ifndef OKNO_EDITOR_PREVIEW_LANDING_RULES_H
#define OKNO_EDITOR_PREVIEW_LANDING_RULES_H

#include <cstdint>
#include <optional>
#include <utility>
#include <vector>

#include "editor/preview/desktop_geometry.h"

// How the companion's window opens. Minimized is placed as normal, because that is the
// rectangle that gets saved.
enum class CompanionState { Normal, Minimized, Maximized };

// The companion's window as the fields read now: the four numbers unclamped.
struct CompanionWindow {
  std::int64_t Left = 0;
  std::int64_t Top = 0;
  std::int64_t Width = 0;
  std::int64_t Height = 0;
  CompanionState State = CompanionState::Normal;
};

// The companion's normal (restored) rectangle. A width or height below 1 counts as 1:
// the system gives every window at least a pixel.
DesktopRect NormalRect(const CompanionWindow& W);

// The height of the title strip by which a window is dragged.
inline constexpr std::int64_t TitleStripHeight = 30;

// The position Windows records for a minimized window.
inline constexpr std::int64_t MinimizedCoordinate = -32000;

struct WindowLanding {
  int Screen = -1;             // index into the screens; -1 when it lands on no screen
  bool Maximized = false;      // fills Screen
  bool TitleReachable = true;  // some part of the title strip lies on a screen
  // Some part of the normal rectangle's title strip lies on a screen: where the title goes
  // when a maximized window is restored. The same as TitleReachable for other states.
  bool RestoredTitleReachable = true;
  bool Partly = false;  // a normal window that lies partly on no screen
};

// Where W lands. Normal and minimized: the screen that shares the most pixels with its
// rectangle (the first of equals), none when it meets no screen. Maximized: the screen
// that holds the rectangle's centre, else the one nearest to it.
WindowLanding LandWindow(const std::vector<ScreenInfo>& Screens, const CompanionWindow& W);

enum class PlacementNote {
  None,
  TitleOffScreen,          // normal or minimized, and the title strip lies on no screen
  RestoredTitleOffScreen,  // maximized, and restoring it puts the title strip on no screen
  MinimizedPosition,       // LEFT or TOP holds -32000
};

// The note the editor shows for W. A window that is partly off screen but can still be
// dragged by its title strip gets none.
PlacementNote NoteFor(const std::vector<ScreenInfo>& Screens, const CompanionWindow& W);

// Left and top that centre a Width x Height window on the primary screen (the first screen
// when none is marked primary). Nothing when there are no screens.
std::optional<std::pair<std::int64_t, std::int64_t>> CentreOnPrimary(
    const std::vector<ScreenInfo>& Screens, std::int64_t Width, std::int64_t Height);

#endif  // OKNO_EDITOR_PREVIEW_LANDING_RULES_H
