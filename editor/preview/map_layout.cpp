#include "editor/preview/map_layout.h"

#include <algorithm>

MapDrawing DrawMap(const std::vector<ScreenInfo>& Screens, const CompanionWindow& W,
                   double MapWidth, double MapHeight, double Margin) {
  MapDrawing map;
  if (Screens.empty()) return map;

  const DesktopRect desktop = UnionOfScreens(Screens);
  const std::int64_t reach = std::max(desktop.Width, desktop.Height) / 2;
  const DesktopRect limit{desktop.Left - reach, desktop.Top - reach, desktop.Width + 2 * reach,
                          desktop.Height + 2 * reach};
  const DesktopRect window = NormalRect(W);
  // A window far away (-32000) would shrink the screens to dots: the view then stays on
  // the screens, and the map points the way to the window instead.
  const DesktopRect view =
      Intersected(window, limit).IsEmpty() ? desktop : Intersected(United(desktop, window), limit);
  if (view.IsEmpty()) return map;

  const double areaWidth = std::max(0.0, MapWidth - 2 * Margin);
  const double areaHeight = std::max(0.0, MapHeight - 2 * Margin);
  map.Scale = std::min(areaWidth / view.Width, areaHeight / view.Height);
  const double originX = Margin + (areaWidth - view.Width * map.Scale) / 2 - view.Left * map.Scale;
  const double originY = Margin + (areaHeight - view.Height * map.Scale) / 2 - view.Top * map.Scale;
  const auto toMap = [&](const DesktopRect& r) {
    return MapRect{originX + r.Left * map.Scale, originY + r.Top * map.Scale, r.Width * map.Scale,
                   r.Height * map.Scale};
  };

  const WindowLanding landing = LandWindow(Screens, W);
  for (int i = 0; i < static_cast<int>(Screens.size()); ++i) {
    map.Screens.push_back({toMap(Screens[i].Geometry), i + 1, Screens[i].Primary,
                           landing.Maximized && landing.Screen == i});
  }

  const DesktopRect shown = Intersected(window, view);
  map.WindowShown = !shown.IsEmpty();
  if (map.WindowShown) map.Window = toMap(shown);
  map.WindowClipped = !(shown == window);
  map.OffMapX = window.Right() <= view.Left ? -1 : (window.Left >= view.Right() ? 1 : 0);
  map.OffMapY = window.Bottom() <= view.Top ? -1 : (window.Top >= view.Bottom() ? 1 : 0);
  return map;
}
