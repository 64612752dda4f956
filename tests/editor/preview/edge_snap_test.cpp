// A rectangle dragged on the screen map snaps onto the screens' and work areas' edges.
#include <gtest/gtest.h>

#include "editor/preview/edge_snap.h"
#include "support/screen_layouts.h"

namespace {

TEST(EdgeSnap, EdgesNearAScreensEdgeGoOntoIt) {
  // Two screens side by side; a 40-pixel panel at the bottom of the first.
  const Screens screens = {{{0, 0, 1920, 1080}, true, {0, 0, 1920, 1040}},
                           {{1920, 0, 1920, 1080}, false}};
  struct Case {
    const char* name;
    DesktopRect dragged;
    DesktopRect snapped;
  };
  const Case cases[] = {
      {"left edge to the screen's", {30, 200, 1000, 600}, {0, 200, 1000, 600}},
      {"right edge to the seam", {880, 200, 1000, 600}, {920, 200, 1000, 600}},
      {"left edge onto the seam from outside", {1890, 200, 1000, 600}, {1920, 200, 1000, 600}},
      {"bottom edge to the panel's top", {300, 420, 1000, 600}, {300, 440, 1000, 600}},
      {"top edge to the top", {300, -45, 1000, 600}, {300, 0, 1000, 600}},
      {"the nearer of two lines", {300, 455, 1000, 600}, {300, 440, 1000, 600}},
      {"nothing near", {300, 200, 1000, 600}, {300, 200, 1000, 600}},
      {"50 away stays", {50, 200, 1000, 600}, {50, 200, 1000, 600}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(SnapToScreenEdges(c.dragged, screens, 45), c.snapped) << c.name;
  }
}

}  // namespace
