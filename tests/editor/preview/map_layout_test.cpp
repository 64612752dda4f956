// Where the screen map draws the screens and the companion's window.
#include <gtest/gtest.h>

#include "editor/preview/map_layout.h"
#include "support/screen_layouts.h"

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
      EXPECT_EQ(map.Screens[i].Numbers, std::vector<int>{static_cast<int>(i) + 1});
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

TEST(MapLayout, ClonedScreensAreDrawnOnceWithBothNumbers) {
  // Two identical monitors showing the same picture; the primary is the first.
  const Screens clones = {{{0, 0, 1000, 500}, true}, {{0, 0, 1000, 500}, false}};
  const MapDrawing map = DrawMap(clones, {100, 100, 500, 250, Maximized}, 220, 120, 10, 14);
  ASSERT_EQ(map.Screens.size(), 1u);
  EXPECT_EQ(map.Screens[0].Numbers, (std::vector<int>{1, 2}));
  EXPECT_TRUE(map.Screens[0].Primary);
  EXPECT_TRUE(map.Screens[0].Filled);
  ExpectRect(map.Screens[0].Label, map.Screens[0].Rect);

  // The primary second, beside a third screen.
  const Screens three = {
      {{0, 0, 1000, 500}, false}, {{1000, 0, 1000, 500}, false}, {{0, 0, 1000, 500}, true}};
  const MapDrawing map3 = DrawMap(three, {1200, 100, 500, 250, Normal}, 220, 120, 10, 14);
  ASSERT_EQ(map3.Screens.size(), 2u);
  EXPECT_EQ(map3.Screens[0].Numbers, (std::vector<int>{1, 3}));
  EXPECT_TRUE(map3.Screens[0].Primary);
  EXPECT_EQ(map3.Screens[1].Numbers, std::vector<int>{2});
  EXPECT_FALSE(map3.Screens[1].Primary);
}

TEST(MapLayout, OverlappingScreensNumberTheirOwnParts) {
  // A 1000x500 screen half covered by another one: each number goes in the part that only
  // its screen covers.
  const Screens overlap = {{{0, 0, 1000, 500}, true}, {{500, 0, 1000, 500}, false}};
  const MapDrawing map = DrawMap(overlap, {0, 0, 400, 300, Maximized}, 320, 120, 10, 14);
  ASSERT_EQ(map.Screens.size(), 2u);
  // 1500x500 desktop in 300x100: a scale of 0.2.
  ExpectRect(map.Screens[0].Label, {10, 10, 100, 100});
  ExpectRect(map.Screens[1].Label, {210, 10, 100, 100});
  EXPECT_TRUE(map.Screens[0].Filled);

  // A smaller screen wholly inside a larger one: the larger one's number goes beside it,
  // the smaller one's in its middle.
  const Screens inside = {{{0, 0, 1500, 500}, true}, {{0, 0, 1000, 500}, false}};
  const MapDrawing map2 = DrawMap(inside, {0, 0, 400, 300, Normal}, 320, 120, 10, 14);
  ExpectRect(map2.Screens[0].Label, {210, 10, 100, 100});
  ExpectRect(map2.Screens[1].Label, map2.Screens[1].Rect);

  // An uncovered part too small for a number: the whole screen.
  const Screens sliver = {{{0, 0, 1000, 500}, true}, {{10, 0, 1000, 500}, false}};
  const MapDrawing map3 = DrawMap(sliver, {0, 0, 400, 300, Normal}, 320, 120, 10, 14);
  ExpectRect(map3.Screens[0].Label, map3.Screens[0].Rect);
}

TEST(MapLayout, TheWindowsScreenStaysLargeEnoughForItsNumber) {
  // Four stacked 1920x1080 screens in a 219x34 area would be 15x8 pixels each.
  Screens stack;
  for (int i = 0; i < 4; ++i) stack.push_back({{0, 1080 * i, 1920, 1080}, i == 0});
  const MapDrawing all = DrawMap(stack, {100, 2260, 800, 600, Normal}, 223, 38, 2);
  EXPECT_LT(all.Screens[2].Rect.Height, 14);
  EXPECT_FALSE(all.Zoomed);

  for (const CompanionState state : {Normal, Maximized}) {
    const MapDrawing map = DrawMap(stack, {100, 2260, 800, 600, state}, 223, 38, 2, 14);
    EXPECT_TRUE(map.Zoomed);
    const MapRect& third = map.Screens[2].Rect;
    EXPECT_NEAR(third.Height, 14, 1e-9);
    EXPECT_GE(third.Width, 14);
    // It sits in the middle of the map; the window on it is whole.
    EXPECT_NEAR(third.Y + third.Height / 2, 19, 1);
    EXPECT_NEAR(third.X + third.Width / 2, 111.5, 1);
    EXPECT_TRUE(map.WindowShown);
    EXPECT_FALSE(map.WindowClipped);
    EXPECT_EQ(map.Screens[2].Filled, state == Maximized);
  }

  // No screen to keep readable: the whole desktop as before.
  EXPECT_FALSE(DrawMap(stack, {5000, 0, 800, 600, Normal}, 223, 38, 2, 14).Zoomed);
  // Readable already: no change.
  EXPECT_FALSE(DrawMap(kSideBySide, {100, 100, 800, 600, Normal}, 223, 38, 2, 14).Zoomed);
}

}  // namespace
