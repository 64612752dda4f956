#include "editor/preview/desktop_geometry.h"

#include <algorithm>
#include <cmath>

namespace {

std::int64_t RoundToInt64(double V) { return static_cast<std::int64_t>(std::llround(V)); }

}  // namespace

bool operator==(const DesktopRect& A, const DesktopRect& B) {
  return A.Left == B.Left && A.Top == B.Top && A.Width == B.Width && A.Height == B.Height;
}

DesktopRect Intersected(const DesktopRect& A, const DesktopRect& B) {
  const std::int64_t left = std::max(A.Left, B.Left);
  const std::int64_t top = std::max(A.Top, B.Top);
  const std::int64_t right = std::min(A.Right(), B.Right());
  const std::int64_t bottom = std::min(A.Bottom(), B.Bottom());
  if (right <= left || bottom <= top) return {};
  return {left, top, right - left, bottom - top};
}

DesktopRect United(const DesktopRect& A, const DesktopRect& B) {
  const std::int64_t left = std::min(A.Left, B.Left);
  const std::int64_t top = std::min(A.Top, B.Top);
  return {left, top, std::max(A.Right(), B.Right()) - left, std::max(A.Bottom(), B.Bottom()) - top};
}

DesktopRect UnionOfScreens(const std::vector<ScreenInfo>& Screens) {
  if (Screens.empty()) return {};
  DesktopRect all = Screens.front().Geometry;
  for (const ScreenInfo& s : Screens) all = United(all, s.Geometry);
  return all;
}

DesktopRect ScreenDesktopRect(int X, int Y, int Width, int Height, double DevicePixelRatio) {
  return {X, Y, RoundToInt64(Width * DevicePixelRatio), RoundToInt64(Height * DevicePixelRatio)};
}

DesktopRect ToDeviceIndependent(const DesktopRect& R, int ScreenX, int ScreenY,
                                double DevicePixelRatio) {
  const double r = DevicePixelRatio > 0 ? DevicePixelRatio : 1.0;
  return {ScreenX + RoundToInt64((R.Left - ScreenX) / r),
          ScreenY + RoundToInt64((R.Top - ScreenY) / r),
          std::max<std::int64_t>(1, RoundToInt64(R.Width / r)),
          std::max<std::int64_t>(1, RoundToInt64(R.Height / r))};
}
