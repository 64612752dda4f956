// Where the companion's main window will land on the user's screens, and what the
// editor shows about it: the screen map's shapes, the note under the map and the
// description read by screen readers. Pure functions of the screens and the values in
// the fields; all coordinates are the desktop's pixels.
#ifndef OKNO_EDITOR_PREVIEW_WINDOW_PLACEMENT_H
#define OKNO_EDITOR_PREVIEW_WINDOW_PLACEMENT_H

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

// A rectangle in desktop pixels. 64-bit, so that a 32-bit position plus a 32-bit size
// cannot overflow.
struct DesktopRect {
  std::int64_t Left = 0;
  std::int64_t Top = 0;
  std::int64_t Width = 0;
  std::int64_t Height = 0;

  std::int64_t Right() const { return Left + Width; }   // one past the last column
  std::int64_t Bottom() const { return Top + Height; }  // one past the last row
  bool IsEmpty() const { return Width <= 0 || Height <= 0; }
};

bool operator==(const DesktopRect& A, const DesktopRect& B);

// The common part of A and B; empty when they do not meet.
DesktopRect Intersected(const DesktopRect& A, const DesktopRect& B);

// One screen of the desktop, in desktop pixels.
struct ScreenInfo {
  DesktopRect Geometry;
  bool Primary = false;
};

// A screen's rectangle in desktop pixels, from the geometry Qt reports (device-independent
// pixels, whose origin is kept in desktop pixels) and the screen's device-pixel ratio.
DesktopRect ScreenDesktopRect(int X, int Y, int Width, int Height, double DevicePixelRatio);

// The reverse for a rectangle R on the screen Screen (X, Y, Width, Height as Qt reports it):
// the device-independent rectangle at which a window must be placed to cover R.
DesktopRect ToDeviceIndependent(const DesktopRect& R, int ScreenX, int ScreenY,
                                double DevicePixelRatio);

// The companion's window as the fields read now: the four numbers unclamped, State a
// WindowStateCode (minimized is placed as normal, because that is what gets saved).
struct CompanionWindow {
  std::int64_t Left = 0;
  std::int64_t Top = 0;
  std::int64_t Width = 0;
  std::int64_t Height = 0;
  int State = 0;
};

// The companion's normal (restored) rectangle. A width or height below 1 counts as 1:
// the system gives every window at least a pixel.
DesktopRect NormalRect(const CompanionWindow& W);

// The height of the title strip by which a window is dragged.
inline constexpr std::int64_t TitleStripHeight = 30;

// The position Windows records for a minimized window.
inline constexpr std::int64_t MinimizedPosition = -32000;

struct WindowLanding {
  int Screen = -1;             // index into the screens; -1 when it lands on no screen
  bool Maximized = false;      // fills Screen
  bool TitleReachable = true;  // some part of the title strip lies on a screen
  bool Partly = false;         // a normal window that lies partly on no screen
};

// Where W lands. Normal and minimized: the screen that shares the most pixels with its
// rectangle (the first of equals), none when it meets no screen. Maximized: the screen
// that holds the rectangle's centre, else the one nearest to it.
WindowLanding LandWindow(const std::vector<ScreenInfo>& Screens, const CompanionWindow& W);

enum class PlacementNote {
  None,
  TitleOffScreen,     // normal or minimized, and the title strip lies on no screen
  MinimizedPosition,  // LEFT or TOP holds -32000
};

// The note the editor shows for W. A window that is partly off screen but can still be
// dragged by its title strip gets none.
PlacementNote NoteFor(const std::vector<ScreenInfo>& Screens, const CompanionWindow& W);

// The Polish text of a placement note; empty for None.
std::string PlacementNoteText(PlacementNote Note);

// The Polish sentence that says where W lands: which screen (with "główny" for the
// primary one), maximized or not, partly or not, or that it lies on no screen.
std::string LandingDescription(const std::vector<ScreenInfo>& Screens, const CompanionWindow& W);

// A short Polish caption for the map: "ekran 2", "ekran 1 (główny)", "ekran 2, pełny",
// "poza ekranami".
std::string LandingCaption(const std::vector<ScreenInfo>& Screens, const CompanionWindow& W);

// Left and top that centre a Width x Height window on the primary screen (the first screen
// when none is marked primary). Nothing when there are no screens.
std::optional<std::pair<std::int64_t, std::int64_t>> CentreOnPrimary(
    const std::vector<ScreenInfo>& Screens, std::int64_t Width, std::int64_t Height);

// A rectangle on the map, in the map's pixels.
struct MapRect {
  double X = 0;
  double Y = 0;
  double Width = 0;
  double Height = 0;
};

struct MapScreen {
  MapRect Rect;
  int Number = 0;  // 1-based, in the order of the screens
  bool Primary = false;
  bool Filled = false;  // the maximized window covers it
};

// What the screen map draws in a MapWidth x MapHeight area.
struct MapDrawing {
  double Scale = 0;  // map pixels per desktop pixel
  std::vector<MapScreen> Screens;
  bool WindowShown = false;    // some part of the window lies within the map
  MapRect Window;              // its part within the map
  bool WindowClipped = false;  // some part lies beyond the map's edges
  int OffMapX = 0;             // -1 / 1: the window lies beyond the left / right edge
  int OffMapY = 0;             // -1 / 1: beyond the top / bottom edge
};

// Lays the screens and the window out on the map: the screens keep their proportions and
// fill the area (less Margin on each side); the window widens the view up to half the
// screens' extent beyond them, and is cut at the map's edges beyond that.
MapDrawing DrawMap(const std::vector<ScreenInfo>& Screens, const CompanionWindow& W,
                   double MapWidth, double MapHeight, double Margin);

// A number field of the window, for the note about input that will not be saved as shown.
enum class FieldKind { Width, Height, Left, Top };

struct FieldReading {
  FieldKind Kind = FieldKind::Width;
  bool Readable = true;    // the text reads as a whole number
  std::int64_t Saved = 0;  // the value a save would store
  std::int64_t Min = 0;
  std::int64_t Max = 0;  // equal to Min: no bounds
};

enum class FieldNote {
  None,
  Unreadable,  // not a whole number: its minimum is saved
  OutOfRange,  // saved unclamped by Enter, clamped when the field is left
};

// Whether the field's text will not be saved as it reads, and why.
FieldNote FieldNoteFor(const FieldReading& F);

// The Polish text for a field note; empty for None.
std::string FieldNoteText(const FieldReading& F, FieldNote Note);

#endif  // OKNO_EDITOR_PREVIEW_WINDOW_PLACEMENT_H
