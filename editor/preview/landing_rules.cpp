/*
 * Decides where the companion window lands and what the editor says about it. LandWindow picks the
 * screen: by overlap for a normal or minimized window, by centre for a maximized one. It also
 * checks the normal rectangle's title strip. NoteFor turns that result into a note, checking the
 * minimized position first. CentreOnPrimary proposes a position on the primary screen.
 */
#include "editor/preview/landing_rules.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace {

bool Contains(const DesktopRect& R, std::int64_t X, std::int64_t Y) {
  return X >= R.Left && X < R.Right() && Y >= R.Top && Y < R.Bottom();
}

// Squared distance from the point to the nearest pixel of R.
double DistanceSquared(const DesktopRect& R, double X, double Y) {
  // Distance is measured to the last pixel, Right() - 1. For example, x 1925 on a screen spanning
  // 0 to 1920 gives dx 6.
  const double dx = X < R.Left ? R.Left - X : (X > R.Right() - 1 ? X - (R.Right() - 1) : 0);
  const double dy = Y < R.Top ? R.Top - Y : (Y > R.Bottom() - 1 ? Y - (R.Bottom() - 1) : 0);
  return dx * dx + dy * dy;
}

// Whether some part of the title strip of the window Rect lies on a screen.
bool TitleOnScreen(const std::vector<ScreenInfo>& Screens, const DesktopRect& Rect) {
  // Only the top TitleStripHeight rows count; a window shorter than that uses its whole height.
  const DesktopRect strip{Rect.Left, Rect.Top, Rect.Width, std::min(Rect.Height, TitleStripHeight)};
  return std::any_of(Screens.begin(), Screens.end(), [&strip](const ScreenInfo& s) {
    return !Intersected(s.Geometry, strip).IsEmpty();
  });
}

}  // namespace

DesktopRect NormalRect(const CompanionWindow& W) {
  return {W.Left, W.Top, std::max<std::int64_t>(1, W.Width), std::max<std::int64_t>(1, W.Height)};
}

WindowLanding LandWindow(const std::vector<ScreenInfo>& Screens, const CompanionWindow& W) {
  WindowLanding landing;
  const DesktopRect rect = NormalRect(W);
  if (W.State == CompanionState::Maximized) {
    landing.Maximized = true;
    // A maximized window fills some screen, so its title can be reached whenever any screen
    // exists.
    landing.TitleReachable = !Screens.empty();
    landing.RestoredTitleReachable = TitleOnScreen(Screens, rect);
    const double cx = rect.Left + rect.Width / 2.0;
    const double cy = rect.Top + rect.Height / 2.0;
    double best = std::numeric_limits<double>::infinity();
    for (int i = 0; i < static_cast<int>(Screens.size()); ++i) {
      const DesktopRect& g = Screens[i].Geometry;
      // The centre is floored to a pixel for this test. The first screen that holds it wins
      // outright; otherwise the nearest screen so far is kept, the first among equals.
      if (Contains(g, static_cast<std::int64_t>(std::floor(cx)),
                   static_cast<std::int64_t>(std::floor(cy)))) {
        landing.Screen = i;
        break;
      }
      const double d = DistanceSquared(g, cx, cy);
      if (d < best) {
        best = d;
        landing.Screen = i;
      }
    }
    return landing;
  }

  std::int64_t bestArea = 0;
  std::int64_t coveredArea = 0;
  for (int i = 0; i < static_cast<int>(Screens.size()); ++i) {
    const DesktopRect& g = Screens[i].Geometry;
    const std::int64_t area = Intersected(g, rect).Area();
    coveredArea += area;
    // The comparison is strict, so the first of equal overlaps wins, and a window that meets no
    // screen keeps Screen at -1.
    if (area > bestArea) {
      bestArea = area;
      landing.Screen = i;
    }
  }
  landing.TitleReachable = landing.RestoredTitleReachable = TitleOnScreen(Screens, rect);
  // The sum of every screen's overlap is compared with the window's area. A window on no screen is
  // never counted as Partly.
  landing.Partly = landing.Screen >= 0 && coveredArea < rect.Area();
  return landing;
}

PlacementNote NoteFor(const std::vector<ScreenInfo>& Screens, const CompanionWindow& W) {
  // The minimized position is checked before the title checks and takes priority over them.
  if (W.Left == MinimizedCoordinate || W.Top == MinimizedCoordinate)
    return PlacementNote::MinimizedPosition;
  const WindowLanding landing = LandWindow(Screens, W);
  if (!landing.TitleReachable) return PlacementNote::TitleOffScreen;
  if (!landing.RestoredTitleReachable) return PlacementNote::RestoredTitleOffScreen;
  return PlacementNote::None;
}

std::optional<std::pair<std::int64_t, std::int64_t>> CentreOnPrimary(
    const std::vector<ScreenInfo>& Screens, std::int64_t Width, std::int64_t Height) {
  if (Screens.empty()) return std::nullopt;
  auto primary =
      std::find_if(Screens.begin(), Screens.end(), [](const ScreenInfo& s) { return s.Primary; });
  const DesktopRect& g = (primary == Screens.end() ? Screens.front() : *primary).Geometry;
  const std::int64_t w = std::max<std::int64_t>(1, Width);
  const std::int64_t h = std::max<std::int64_t>(1, Height);
  // A window larger than the screen keeps its top-left corner, and so its title, on it.
  return std::make_pair(std::max(g.Left, g.Left + (g.Width - w) / 2),
                        std::max(g.Top, g.Top + (g.Height - h) / 2));
}
