// Where the screen map draws the screens and the companion's window.
#include <gtest/gtest.h>

#include "editor/preview/map_layout.h"
#include "screen_layouts.h"

namespace {

void ExpectRect(const MapRect& actual, const MapRect& expected) {
  EXPECT_NEAR(actual.X, expected.X, 1e-9);
  EXPECT_NEAR(actual.Y, expected.Y, 1e-9);
  EXPECT_NEAR(actual.Width, expected.Width, 1e-9);
  EXPECT_NEAR(actual.Height, expected.Height, 1e-9);
}

TEST(MapLayout, MapGeometry) {
  // Maps of 200x100 usable pixels (a margin of 10 around them), desktop sizes chosen so
  // that the scale is round.
  const Screens one = {{{0, 0, 1000, 500}, true}};
  const Screens side = {{{0, 0, 1000, 500}, true}, {{1000, 0, 1000, 500}, false}};
  const Screens stacked = {{{0, 0, 1000, 500}, true}, {{0, 500, 1000, 500}, false}};
  const Screens sizes = {{{0, 0, 1000, 500}, true}, {{1000, 0, 1000, 1000}, false}};
  const Screens negative = {{{0, 0, 1000, 500}, true}, {{-1000, -500, 1000, 500}, false}};
  const Screens square = {{{0, 0, 400, 400}, true}};
  const Screens scaled = {{ScreenDesktopRect(0, 0, 400, 200, 1.5), true},
                          {ScreenDesktopRect(600, 0, 400, 200, 1.5), false}};
  struct Case {
    const char* name;
    const Screens* screens;
    CompanionWindow window;
    double mapWidth;
    std::vector<MapRect> screenRects;
    bool windowShown;
    MapRect windowRect;
    bool clipped;
    int offX, offY;
    int filled;  // the filled screen's index, -1 for none
  };
  const Case cases[] = {
      {"one screen",
       &one,
       {100, 100, 500, 250, Normal},
       220,
       {{10, 10, 200, 100}},
       true,
       {30, 30, 100, 50},
       false,
       0,
       0,
       -1},
      {"two side by side",
       &side,
       {1200, 100, 500, 250, Normal},
       220,
       {{10, 35, 100, 50}, {110, 35, 100, 50}},
       true,
       {130, 45, 50, 25},
       false,
       0,
       0,
       -1},
      {"stacked",
       &stacked,
       {0, 500, 1000, 500, Normal},
       220,
       {{60, 10, 100, 50}, {60, 60, 100, 50}},
       true,
       {60, 60, 100, 50},
       false,
       0,
       0,
       -1},
      {"different sizes",
       &sizes,
       {1000, 500, 500, 250, Normal},
       220,
       {{10, 10, 100, 50}, {110, 10, 100, 100}},
       true,
       {110, 60, 50, 25},
       false,
       0,
       0,
       -1},
      {"negative origins",
       &negative,
       {-1000, -500, 1000, 500, Normal},
       220,
       {{110, 60, 100, 50}, {10, 10, 100, 50}},
       true,
       {10, 10, 100, 50},
       false,
       0,
       0,
       -1},
      {"scale 1.5",
       &scaled,
       {600, 0, 600, 300, Normal},
       260,
       {{10, 30, 120, 60}, {130, 30, 120, 60}},
       true,
       {130, 30, 120, 60},
       false,
       0,
       0,
       -1},
      {"partly beyond the view is cut at its edge",
       &square,
       {400, 0, 400, 200, Normal},
       220,
       {{35, 10, 100, 100}},
       true,
       {135, 10, 50, 50},
       true,
       0,
       0,
       -1},
      {"-32000 keeps the view on the screens",
       &one,
       {-32000, -32000, 160, 28, Minimized},
       220,
       {{10, 10, 200, 100}},
       false,
       {},
       true,
       -1,
       -1,
       -1},
      {"far right and below",
       &one,
       {90000, 90000, 800, 600, Normal},
       220,
       {{10, 10, 200, 100}},
       false,
       {},
       true,
       1,
       1,
       -1},
      {"maximized fills its screen",
       &side,
       {1200, 100, 500, 250, Maximized},
       220,
       {{10, 35, 100, 50}, {110, 35, 100, 50}},
       true,
       {130, 45, 50, 25},
       false,
       0,
       0,
       1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const MapDrawing map = DrawMap(*c.screens, c.window, c.mapWidth, 120, 10);
    ASSERT_EQ(map.Screens.size(), c.screenRects.size());
    for (size_t i = 0; i < map.Screens.size(); ++i) {
      ExpectRect(map.Screens[i].Rect, c.screenRects[i]);
      EXPECT_EQ(map.Screens[i].Number, static_cast<int>(i) + 1);
      EXPECT_EQ(map.Screens[i].Primary, (*c.screens)[i].Primary);
      EXPECT_EQ(map.Screens[i].Filled, static_cast<int>(i) == c.filled);
    }
    EXPECT_EQ(map.WindowShown, c.windowShown);
    if (c.windowShown) ExpectRect(map.Window, c.windowRect);
    EXPECT_EQ(map.WindowClipped, c.clipped);
    EXPECT_EQ(map.OffMapX, c.offX);
    EXPECT_EQ(map.OffMapY, c.offY);
  }
}

}  // namespace
