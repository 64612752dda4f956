// What the placing overlays show, in desktop pixels, and where its rectangles lie on one
// screen's overlay.
#ifndef OKNO_EDITOR_PLACING_PLACING_SCENE_H
#define OKNO_EDITOR_PLACING_PLACING_SCENE_H

#include <QRectF>
#include <string>
#include <vector>

#include "editor/placing/placing_rules.h"
#include "editor/preview/desktop_geometry.h"

// What every overlay shows, in desktop pixels.
struct PlacingScene {
  std::vector<ScreenInfo> Screens;
  DesktopRect Window;        // the normal (restored) rectangle
  int MaximizedScreen = -1;  // the screen a maximized window fills; -1 when not maximized
  std::string Numbers;       // the window's numbers as the fields will show them
  std::string Note;          // a line under the help, empty for none
  int LabelScreen = -1;      // the screen whose overlay shows Numbers beside the window
  SnapGuides Guides;         // the lines a snap holds the window to during a drag
};

// R in the device pixels of screen Index of Scene, from that screen's top-left corner;
// empty when Scene has no such screen.
QRectF ToScreenLocal(const PlacingScene& Scene, int Index, const DesktopRect& R);

#endif  // OKNO_EDITOR_PLACING_PLACING_SCENE_H
