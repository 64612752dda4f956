// How the placing overlay moves and resizes the companion's window: which part of the
// window a press holds, where a drag takes it (with snapping to the screens' edges and
// centre lines), and what the arrow keys do. Pure functions of desktop pixels.
#ifndef OKNO_EDITOR_PLACING_PLACING_RULES_H
#define OKNO_EDITOR_PLACING_PLACING_RULES_H

#include <cstdint>
#include <vector>

#include "editor/preview/desktop_geometry.h"
#include "editor/settings/setting_rules.h"

// The width and height the fields accept.
struct SizeLimits {
  std::int64_t MinWidth = RuleOf(Setting::Width).FieldMin;
  std::int64_t MaxWidth = RuleOf(Setting::Width).FieldMax;
  std::int64_t MinHeight = RuleOf(Setting::Height).FieldMin;
  std::int64_t MaxHeight = RuleOf(Setting::Height).FieldMax;
};

// The part of the window a press holds: the whole window, one edge, or a corner.
enum class Grip {
  None,
  Move,
  Left,
  Top,
  Right,
  Bottom,
  TopLeft,
  TopRight,
  BottomLeft,
  BottomRight
};

// Whether a drag by G moves the window's left, top, right or bottom edge.
bool MovesLeft(Grip G);
bool MovesTop(Grip G);
bool MovesRight(Grip G);
bool MovesBottom(Grip G);

// The part of R that the point (X, Y) holds: an edge or a corner when the point lies within
// Margin pixels of it (inside or outside R), the whole window further inside, None elsewhere.
Grip GripAt(const DesktopRect& R, std::int64_t X, std::int64_t Y, std::int64_t Margin);

// How far a dragged edge or centre is pulled to a screen's edge or centre line.
inline constexpr std::int64_t SnapDistance = 8;

// The lines a snap holds the window to: x of vertical lines, y of horizontal ones.
struct SnapGuides {
  std::vector<std::int64_t> Columns;
  std::vector<std::int64_t> Rows;
};

// The window Start after a drag by G of (Dx, Dy) pixels. A move keeps the size; a resize
// keeps the opposite edges and keeps the size within Limits. With Snap, the moved edges
// (and a moved window's centre lines) that come within SnapDistance of a screen's edge or
// centre line, or an edge of its work area, are pulled onto it, the nearest line first;
// Guides, when given, receives the lines that hold.
DesktopRect DragWindow(const DesktopRect& Start, Grip G, std::int64_t Dx, std::int64_t Dy,
                       const std::vector<ScreenInfo>& Screens, bool Snap,
                       const SizeLimits& Limits = {}, SnapGuides* Guides = nullptr);

// R moved so that its centre is Area's centre; its size is kept.
DesktopRect CentredIn(const DesktopRect& R, const DesktopRect& Area);

// The left or right half of Area, its size brought within Limits.
DesktopRect HalfOf(const DesktopRect& Area, bool Right, const SizeLimits& Limits = {});

// R moved so that its bottom-right corner (with Far) or its top-left corner lies at the
// same corner of Area; its size is kept. Brings the far edges of a window larger than
// every screen within reach.
DesktopRect CornerAt(const DesktopRect& R, const DesktopRect& Area, bool Far);

enum class Arrow { Left, Right, Up, Down };

// R after an arrow key: moved by 1 pixel (10 with Shift); with Ctrl resized instead, its
// top-left corner kept, Right and Down growing it, Left and Up shrinking it, within Limits.
DesktopRect ArrowStep(const DesktopRect& R, Arrow Key, bool Shift, bool Ctrl,
                      const SizeLimits& Limits = {});

// R with its width and height brought within Limits, its top-left corner kept.
DesktopRect WithinLimits(const DesktopRect& R, const SizeLimits& Limits = {});

#endif  // OKNO_EDITOR_PLACING_PLACING_RULES_H
