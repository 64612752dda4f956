// Rectangles on the desktop and the desktop's screens, in the desktop's pixels, and the
// companion's coordinates: Windows desktop coordinates, in which (0, 0) is always the
// top-left corner of the primary screen.
#ifndef OKNO_EDITOR_PREVIEW_DESKTOP_GEOMETRY_H
#define OKNO_EDITOR_PREVIEW_DESKTOP_GEOMETRY_H

#include <cstdint>
#include <utility>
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
  std::int64_t Area() const { return IsEmpty() ? 0 : Width * Height; }  // 0 when empty
};

bool operator==(const DesktopRect& A, const DesktopRect& B);

// The common part of A and B; empty when they do not meet.
DesktopRect Intersected(const DesktopRect& A, const DesktopRect& B);

// The smallest rectangle that holds both A and B.
DesktopRect United(const DesktopRect& A, const DesktopRect& B);

// The parts of A that lie outside B: at most four rectangles (above, below, left, right of
// B), none when B covers A.
std::vector<DesktopRect> Subtracted(const DesktopRect& A, const DesktopRect& B);

// A frame Border wide along the inside of Area, in four pieces (top and bottom at full
// width, left and right between them), less what lies in KeepClear. A frame too small to
// have a hole is Area itself.
std::vector<DesktopRect> FramePieces(const DesktopRect& Area, std::int64_t Border,
                                     const DesktopRect& KeepClear);

// One screen of the desktop, in desktop pixels.
struct ScreenInfo {
  ScreenInfo(const DesktopRect& Whole = {}, bool IsPrimary = false,
             const DesktopRect& Available = {})
      : Geometry(Whole), Primary(IsPrimary), WorkArea(Available) {}

  DesktopRect Geometry;
  bool Primary = false;
  // The part a window may fill, less the desktop's panels, as the desktop tells it
  // (_NET_WORKAREA on X11); empty when unknown.
  DesktopRect WorkArea;
};

// Screen's work area, or the whole screen when its work area is unknown or lies outside it.
DesktopRect WorkAreaOf(const ScreenInfo& Screen);

// The smallest rectangle that holds every screen; empty when there are none.
DesktopRect UnionOfScreens(const std::vector<ScreenInfo>& Screens);

// The top-left corner of the primary screen (the first screen when none is marked
// primary; 0, 0 when there are none): the companion's origin.
std::pair<std::int64_t, std::int64_t> PrimaryOrigin(const std::vector<ScreenInfo>& Screens);

// Screens given in desktop pixels, moved into the companion's coordinates: each one
// shifted so that the primary screen's top-left corner is 0, 0.
std::vector<ScreenInfo> InCompanionCoordinates(std::vector<ScreenInfo> Screens);

// A screen's rectangle in desktop pixels, from the geometry Qt reports (device-independent
// pixels, whose origin is kept in desktop pixels) and the screen's device-pixel ratio
// (ScreenSideInDevicePixels for its sides).
DesktopRect ScreenDesktopRect(int X, int Y, int Width, int Height, double DevicePixelRatio);

// A screen as Qt reports it: its geometry and device-pixel ratio.
struct ReportedScreen {
  int X = 0;
  int Y = 0;
  int Width = 0;
  int Height = 0;
  double Ratio = 1.0;
  bool Primary = false;
  // The work area Qt reports (its available geometry), in the same pixels.
  int AvailableX = 0;
  int AvailableY = 0;
  int AvailableWidth = 0;
  int AvailableHeight = 0;
};

// Every screen in desktop pixels, each side read as ScreenSideInDevicePixels reads it, with
// the other screens' starts as the edges a side may end at; the work area converted by
// the same rule from the screen's corner, within the screen.
std::vector<ScreenInfo> ScreensInDevicePixels(const std::vector<ReportedScreen>& Screens);

// The reverse for a rectangle R on the screen Screen (X, Y, Width, Height as Qt reports it):
// the device-independent rectangle at which a window must be placed to cover R.
DesktopRect ToDeviceIndependent(const DesktopRect& R, int ScreenX, int ScreenY,
                                double DevicePixelRatio);

#endif  // OKNO_EDITOR_PREVIEW_DESKTOP_GEOMETRY_H
