// The layout of the screen map: where the screens and the companion's window are drawn in
// the map's area, in the map's pixels.
#ifndef OKNO_EDITOR_PREVIEW_MAP_LAYOUT_H
#define OKNO_EDITOR_PREVIEW_MAP_LAYOUT_H

#include <vector>

#include "editor/preview/desktop_geometry.h"
#include "editor/preview/landing_rules.h"

// A rectangle on the map, in the map's pixels.
struct MapRect {
  double X = 0;
  double Y = 0;
  double Width = 0;
  double Height = 0;
};

// One screen on the map, or several cloned screens (the same rectangle) drawn as one.
struct MapScreen {
  MapRect Rect;
  std::vector<int> Numbers;  // 1-based, in the order of the screens; more than one for clones
  MapRect Label;             // where its numbers are centred: its part that no other screen covers
  bool Primary = false;
  bool Filled = false;  // the maximized window covers it
};

// What the screen map draws in a MapWidth x MapHeight area.
struct MapDrawing {
  double Scale = 0;  // map pixels per desktop pixel
  std::vector<MapScreen> Screens;
  bool Zoomed = false;         // the view is narrowed to the window's screen; others are cut
  bool WindowShown = false;    // some part of the window lies within the map
  MapRect Window;              // its part within the map
  bool WindowClipped = false;  // some part lies beyond the map's edges
  int OffMapX = 0;             // -1 / 1: the window lies beyond the left / right edge
  int OffMapY = 0;             // -1 / 1: beyond the top / bottom edge
};

// Lays the screens and the window out on the map: the screens keep their proportions and
// fill the area (less Margin on each side); the window widens the view up to half the
// screens' extent beyond them, and is cut at the map's edges beyond that. A screen drawn
// smaller than NumberSize map pixels cannot show its number: when that is the screen the
// window lands on, the view narrows to it until it can, and the others are cut at the
// map's edges. Screens with the same rectangle are drawn once, with all their numbers.
MapDrawing DrawMap(const std::vector<ScreenInfo>& Screens, const CompanionWindow& W,
                   double MapWidth, double MapHeight, double Margin, double NumberSize = 0);

#endif  // OKNO_EDITOR_PREVIEW_MAP_LAYOUT_H
