/*
 * Does rectangle arithmetic on 64-bit desktop pixels and turns Qt's reported screens into desktop
 * pixels. Intersected, United and Subtracted are the base that FramePieces, UnionOfScreens and
 * WorkAreaOf build on. PrimaryOrigin feeds InCompanionCoordinates, which shifts screens so that
 * the primary one starts at 0, 0. ScreensInDevicePixels first gathers every screen's start, so
 * that each side can be resolved against the others. ToDeviceIndependent maps a rectangle back the
 * other way.
 */
#include "editor/preview/desktop_geometry.h"

#include <algorithm>
#include <cmath>

#include "editor/preview/device_pixels.h"

bool operator==(const DesktopRect& A, const DesktopRect& B) {
  return A.Left == B.Left && A.Top == B.Top && A.Width == B.Width && A.Height == B.Height;
}

DesktopRect Intersected(const DesktopRect& A, const DesktopRect& B) {
  const std::int64_t left = std::max(A.Left, B.Left);
  const std::int64_t top = std::max(A.Top, B.Top);
  const std::int64_t right = std::min(A.Right(), B.Right());
  const std::int64_t bottom = std::min(A.Bottom(), B.Bottom());
  // Edges that only touch count as no overlap. For example, {0,0,10,10} and {10,0,5,5} give an
  // empty rectangle.
  if (right <= left || bottom <= top) return {};
  return {left, top, right - left, bottom - top};
}

// Empty inputs are not skipped: United({0,0,0,0}, {5,5,2,2}) is {0,0,7,7}. This is why
// UnionOfScreens starts from the first screen and not from an empty rectangle.
DesktopRect United(const DesktopRect& A, const DesktopRect& B) {
  const std::int64_t left = std::min(A.Left, B.Left);
  const std::int64_t top = std::min(A.Top, B.Top);
  return {left, top, std::max(A.Right(), B.Right()) - left, std::max(A.Bottom(), B.Bottom()) - top};
}

std::vector<DesktopRect> Subtracted(const DesktopRect& A, const DesktopRect& B) {
  const DesktopRect common = Intersected(A, B);
  // When B misses A, A comes back whole, or nothing when A itself is empty.
  if (common.IsEmpty()) return A.IsEmpty() ? std::vector<DesktopRect>{} : std::vector{A};
  std::vector<DesktopRect> parts;
  const auto add = [&parts](const DesktopRect& r) {
    if (!r.IsEmpty()) parts.push_back(r);
  };
  // The bands above and below span A's full width, while the left and right pieces span only the
  // common rows, so no pixel lies in two parts. For example, A {0,0,10,10} less B {3,3,4,4} gives
  // {0,0,10,3}, {0,7,10,3}, {0,3,3,4} and {7,3,3,4}.
  add({A.Left, A.Top, A.Width, common.Top - A.Top});
  add({A.Left, common.Bottom(), A.Width, A.Bottom() - common.Bottom()});
  add({A.Left, common.Top, common.Left - A.Left, common.Height});
  add({common.Right(), common.Top, A.Right() - common.Right(), common.Height});
  return parts;
}

std::vector<DesktopRect> FramePieces(const DesktopRect& Area, std::int64_t Border,
                                     const DesktopRect& KeepClear) {
  std::vector<DesktopRect> sides;
  if (Area.IsEmpty()) return sides;
  // With Border 5, an Area 10 wide leaves no hole between its sides, so the whole Area becomes one
  // side.
  if (Area.Width <= 2 * Border || Area.Height <= 2 * Border) {
    sides.push_back(Area);
  } else {
    sides = {{Area.Left, Area.Top, Area.Width, Border},
             {Area.Left, Area.Bottom() - Border, Area.Width, Border},
             {Area.Left, Area.Top + Border, Border, Area.Height - 2 * Border},
             {Area.Right() - Border, Area.Top + Border, Border, Area.Height - 2 * Border}};
  }
  std::vector<DesktopRect> pieces;
  for (const DesktopRect& side : sides) {
    for (const DesktopRect& part : Subtracted(side, KeepClear)) pieces.push_back(part);
  }
  return pieces;
}

DesktopRect UnionOfScreens(const std::vector<ScreenInfo>& Screens) {
  if (Screens.empty()) return {};
  DesktopRect all = Screens.front().Geometry;
  for (const ScreenInfo& s : Screens) all = United(all, s.Geometry);
  return all;
}

std::pair<std::int64_t, std::int64_t> PrimaryOrigin(const std::vector<ScreenInfo>& Screens) {
  if (Screens.empty()) return {0, 0};
  auto primary =
      std::find_if(Screens.begin(), Screens.end(), [](const ScreenInfo& s) { return s.Primary; });
  // Falls back to the first screen when none is marked primary.
  const DesktopRect& g = (primary == Screens.end() ? Screens.front() : *primary).Geometry;
  return {g.Left, g.Top};
}

std::vector<ScreenInfo> InCompanionCoordinates(std::vector<ScreenInfo> Screens) {
  const auto [x, y] = PrimaryOrigin(Screens);
  for (ScreenInfo& s : Screens) {
    s.Geometry.Left -= x;
    s.Geometry.Top -= y;
    // The work area is shifted by the same amount, so it stays in the same place on its screen.
    s.WorkArea.Left -= x;
    s.WorkArea.Top -= y;
  }
  return Screens;
}

DesktopRect WorkAreaOf(const ScreenInfo& Screen) {
  // A work area partly outside the screen is cut down to the screen. One that is empty, or lies
  // wholly outside, gives the whole screen.
  const DesktopRect work = Intersected(Screen.WorkArea, Screen.Geometry);
  return work.IsEmpty() ? Screen.Geometry : work;
}

DesktopRect ScreenDesktopRect(int X, int Y, int Width, int Height, double DevicePixelRatio) {
  // The position is kept as it is. Only the sides are converted, and there are no other screens'
  // edges to match them to.
  return {X, Y, ScreenSideInDevicePixels(Width, DevicePixelRatio, X),
          ScreenSideInDevicePixels(Height, DevicePixelRatio, Y)};
}

std::vector<ScreenInfo> ScreensInDevicePixels(const std::vector<ReportedScreen>& Screens) {
  // Every start is collected before any screen is converted, so that each side can be matched to
  // where another screen begins.
  std::vector<std::int64_t> columns;
  std::vector<std::int64_t> rows;
  for (const ReportedScreen& s : Screens) {
    columns.push_back(s.X);
    rows.push_back(s.Y);
  }
  std::vector<ScreenInfo> screens;
  for (const ReportedScreen& s : Screens) {
    const DesktopRect whole{s.X, s.Y, ScreenSideInDevicePixels(s.Width, s.Ratio, s.X, columns),
                            ScreenSideInDevicePixels(s.Height, s.Ratio, s.Y, rows)};
    // An edge of the work area on the screen's own edge is that edge; others are converted
    // from the screen's corner.
    const auto edge = [&s](int At, int Start, int End, std::int64_t DeviceEnd) {
      if (At == Start) return static_cast<std::int64_t>(Start);
      if (At == End) return DeviceEnd;
      // An inner edge is converted as a distance from the screen's start. For example, At 1100,
      // Start 1000 and Ratio 1.5 give 1000 + 150 = 1150.
      return Start + ToDevicePixels(At - Start, s.Ratio);
    };
    const std::int64_t left = edge(s.AvailableX, s.X, s.X + s.Width, whole.Right());
    const std::int64_t top = edge(s.AvailableY, s.Y, s.Y + s.Height, whole.Bottom());
    const std::int64_t right =
        edge(s.AvailableX + s.AvailableWidth, s.X, s.X + s.Width, whole.Right());
    const std::int64_t bottom =
        edge(s.AvailableY + s.AvailableHeight, s.Y, s.Y + s.Height, whole.Bottom());
    DesktopRect work;
    // With no reported work area, work stays empty, which WorkAreaOf reads as the whole screen.
    // Otherwise the work area is clipped to the screen.
    if (s.AvailableWidth > 0 && s.AvailableHeight > 0)
      work = Intersected(whole, {left, top, right - left, bottom - top});
    screens.push_back({whole, s.Primary, work});
  }
  return screens;
}

DesktopRect ToDeviceIndependent(const DesktopRect& R, int ScreenX, int ScreenY,
                                double DevicePixelRatio) {
  const double r = DevicePixelRatio;
  // Only the offset from the screen's start is scaled, because the origin is the same in both
  // kinds of pixel. For example, Left 1150 on a screen at X 1000 with ratio 1.5 gives 1100. Sizes
  // are kept at least 1.
  return {ScreenX + ToIndependentPixels(R.Left - ScreenX, r),
          ScreenY + ToIndependentPixels(R.Top - ScreenY, r),
          std::max<std::int64_t>(1, ToIndependentPixels(R.Width, r)),
          std::max<std::int64_t>(1, ToIndependentPixels(R.Height, r))};
}
