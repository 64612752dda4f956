/*
 * Lays out the screen map by scaling the screens and the companion window into a MapWidth by
 * MapHeight area. DrawMap first picks the desktop region to show, then a scale, which may zoom
 * onto the landing screen so that its number stays legible. It then converts clone groups and the
 * window with one shared origin and scale. Clones are drawn once, with all their numbers, and each
 * group's label goes in its largest part that no other group covers.
 */
#include "editor/preview/map_layout.h"

#include <algorithm>
#include <cmath>

namespace {

// Screens with the same rectangle, in the order of their first screen.
struct ScreenGroup {
  DesktopRect Geometry;
  std::vector<int> Indexes;
};

// Rectangles must be exactly equal to group together. Groups keep the order in which they first
// appear, with their indexes ascending.
std::vector<ScreenGroup> GroupClones(const std::vector<ScreenInfo>& Screens) {
  std::vector<ScreenGroup> groups;
  for (int i = 0; i < static_cast<int>(Screens.size()); ++i) {
    auto same = std::find_if(groups.begin(), groups.end(), [&](const ScreenGroup& g) {
      return g.Geometry == Screens[i].Geometry;
    });
    if (same == groups.end())
      groups.push_back({Screens[i].Geometry, {i}});
    else
      same->Indexes.push_back(i);
  }
  return groups;
}

// The largest part of group Index's rectangle that no other group covers; the whole
// rectangle when others cover all of it.
DesktopRect UncoveredPart(const std::vector<ScreenGroup>& Groups, size_t Index) {
  // Each other group is cut out of every remaining part in turn.
  std::vector<DesktopRect> parts{Groups[Index].Geometry};
  for (size_t j = 0; j < Groups.size(); ++j) {
    if (j == Index) continue;
    std::vector<DesktopRect> rest;
    for (const DesktopRect& p : parts) {
      for (const DesktopRect& r : Subtracted(p, Groups[j].Geometry)) rest.push_back(r);
    }
    parts = std::move(rest);
  }
  if (parts.empty()) return Groups[Index].Geometry;
  return *std::max_element(
      parts.begin(), parts.end(),
      [](const DesktopRect& a, const DesktopRect& b) { return a.Area() < b.Area(); });
}

}  // namespace

MapDrawing DrawMap(const std::vector<ScreenInfo>& Screens, const CompanionWindow& W,
                   double MapWidth, double MapHeight, double Margin, double NumberSize) {
  MapDrawing map;
  if (Screens.empty()) return map;

  const DesktopRect desktop = UnionOfScreens(Screens);
  // The reach is half the desktop's longer side. For example, a 3840 × 1080 desktop gives 1920, so
  // the view may extend 1920 past each edge.
  const std::int64_t reach = std::max(desktop.Width, desktop.Height) / 2;
  const DesktopRect limit{desktop.Left - reach, desktop.Top - reach, desktop.Width + 2 * reach,
                          desktop.Height + 2 * reach};
  const DesktopRect window = NormalRect(W);
  // A window far away (-32000) would shrink the screens to dots: the view then stays on
  // the screens, and the map points the way to the window instead.
  DesktopRect view =
      Intersected(window, limit).IsEmpty() ? desktop : Intersected(United(desktop, window), limit);
  if (view.IsEmpty()) return map;

  const double areaWidth = std::max(0.0, MapWidth - 2 * Margin);
  const double areaHeight = std::max(0.0, MapHeight - 2 * Margin);
  // The smaller ratio fits the whole view into the area, leaving spare room on the other axis.
  map.Scale = std::min(areaWidth / view.Width, areaHeight / view.Height);

  const WindowLanding landing = LandWindow(Screens, W);
  if (landing.Screen >= 0 && NumberSize > 0) {
    const DesktopRect& g = Screens[landing.Screen].Geometry;
    // readable is the scale that makes the landing screen's shorter side NumberSize, capped so
    // that the screen still fits. For example, NumberSize 40 on a 1920 × 1080 screen gives
    // max(0.0208, 0.037) = 0.037.
    const double readable = std::min(std::max(NumberSize / g.Width, NumberSize / g.Height),
                                     std::min(areaWidth / g.Width, areaHeight / g.Height));
    if (readable > map.Scale) {
      map.Scale = readable;
      map.Zoomed = true;
      const double w = areaWidth / map.Scale;
      const double h = areaHeight / map.Scale;
      // The view is recentred on that screen and sized to fill the area at the new scale.
      view = {std::llround(g.Left + g.Width / 2.0 - w / 2),
              std::llround(g.Top + g.Height / 2.0 - h / 2),
              std::max<std::int64_t>(1, std::llround(w)),
              std::max<std::int64_t>(1, std::llround(h))};
    }
  }

  // The origin centres the view in the area and takes away the view's scaled start, so desktop
  // coordinates map straight to map coordinates.
  const double originX = Margin + (areaWidth - view.Width * map.Scale) / 2 - view.Left * map.Scale;
  const double originY = Margin + (areaHeight - view.Height * map.Scale) / 2 - view.Top * map.Scale;
  const auto toMap = [&](const DesktopRect& r) {
    return MapRect{originX + r.Left * map.Scale, originY + r.Top * map.Scale, r.Width * map.Scale,
                   r.Height * map.Scale};
  };

  const std::vector<ScreenGroup> groups = GroupClones(Screens);
  for (size_t i = 0; i < groups.size(); ++i) {
    MapScreen s;
    s.Rect = toMap(groups[i].Geometry);
    s.Label = s.Rect;
    const MapRect own = toMap(UncoveredPart(groups, i));
    // The label moves to the uncovered part only when that part can hold a number of NumberSize.
    if (own.Width >= NumberSize && own.Height >= NumberSize) s.Label = own;
    for (int index : groups[i].Indexes) {
      s.Numbers.push_back(index + 1);
      s.Primary = s.Primary || Screens[index].Primary;
      s.Filled = s.Filled || (landing.Maximized && landing.Screen == index);
    }
    map.Screens.push_back(s);
  }

  const DesktopRect shown = Intersected(window, view);
  map.WindowShown = !shown.IsEmpty();
  if (map.WindowShown) map.Window = toMap(shown);
  // Set when only part of the window, or none of it, is in view.
  map.WindowClipped = !(shown == window);
  // -1 or 1 gives the side on which the window lies wholly outside the view along that axis, and 0
  // when it does not.
  map.OffMapX = window.Right() <= view.Left ? -1 : (window.Left >= view.Right() ? 1 : 0);
  map.OffMapY = window.Bottom() <= view.Top ? -1 : (window.Top >= view.Bottom() ? 1 : 0);
  return map;
}
