// The placing overlay's rules: what a press holds, where a drag takes the window (moves,
// each edge and corner, the size limits, snapping), the arrow keys, and the texts.
#include <gtest/gtest.h>

#include "editor/placing/overlay_layout.h"
#include "editor/placing/placing_rules.h"
#include "editor/placing/placing_texts.h"
#include "support/screen_layouts.h"

namespace {

// A 1000x600 window at 300,200 on the 1920x1080 screen, away from every snapping line.
const DesktopRect kWindow{300, 200, 1000, 600};

// The window's edges are at 300 and 1300 across and at 200 and 800 down. A grip covers edge - 6 up
// to edge + 5, so 294 and 305 hold the left edge, while 293 and 306 do not. Where two grip bands
// meet, the grip is a corner. For example, (296, 803) falls in the left band (294–305) and the
// bottom band (794–805), so it is BottomLeft.
TEST(PlacingRules, GripAt) {
  struct Case {
    std::int64_t x, y;
    Grip grip;
  };
  // Edges take the Margin of 6 pixels on both sides of the window's border.
  const Case cases[] = {
      {800, 500, Grip::Move},      {305, 500, Grip::Left},       {294, 500, Grip::Left},
      {293, 500, Grip::None},      {1299, 500, Grip::Right},     {1305, 500, Grip::Right},
      {1306, 500, Grip::None},     {800, 200, Grip::Top},        {800, 194, Grip::Top},
      {800, 799, Grip::Bottom},    {800, 805, Grip::Bottom},     {300, 200, Grip::TopLeft},
      {1299, 195, Grip::TopRight}, {296, 803, Grip::BottomLeft}, {1302, 802, Grip::BottomRight},
      {306, 206, Grip::Move},      {800, 806, Grip::None},       {-5, -5, Grip::None},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(GripAt(kWindow, c.x, c.y, 6), c.grip) << c.x << "," << c.y;
  }
}

// Move shifts the whole rectangle and is not kept on any screen. An edge grip moves only its own
// side, so a Left grip ignores dy and a Top grip ignores dx. Width is kept within 400–4000 and
// height within 200–4000, and the far edge stays fixed. For example, Left +900 would leave 100, so
// the width becomes 400 and the left edge 1300 - 400 = 900. Widening from the left to 4000 puts
// the left edge at 1300 - 4000 = -2700.
TEST(PlacingRules, DragWithoutSnapping) {
  struct Case {
    const char* name;
    Grip grip;
    std::int64_t dx, dy;
    DesktopRect result;
  };
  const Case cases[] = {
      {"move", Grip::Move, 37, -21, {337, 179, 1000, 600}},
      {"move far off the screens", Grip::Move, -5000, 3000, {-4700, 3200, 1000, 600}},
      {"left edge out", Grip::Left, -50, 30, {250, 200, 1050, 600}},
      {"left edge in", Grip::Left, 50, 0, {350, 200, 950, 600}},
      {"right edge", Grip::Right, 45, 99, {300, 200, 1045, 600}},
      {"top edge", Grip::Top, 17, -33, {300, 167, 1000, 633}},
      {"bottom edge", Grip::Bottom, 17, 41, {300, 200, 1000, 641}},
      {"top-left corner", Grip::TopLeft, -11, -13, {289, 187, 1011, 613}},
      {"top-right corner", Grip::TopRight, 11, -13, {300, 187, 1011, 613}},
      {"bottom-left corner", Grip::BottomLeft, -11, 13, {289, 200, 1011, 613}},
      {"bottom-right corner", Grip::BottomRight, 11, 13, {300, 200, 1011, 613}},
      // The limits keep the opposite edges where they were.
      {"narrowed from the left to 400", Grip::Left, 900, 0, {900, 200, 400, 600}},
      {"narrowed from the right to 400", Grip::Right, -900, 0, {300, 200, 400, 600}},
      {"lowered from the top to 200", Grip::Top, 0, 700, {300, 600, 1000, 200}},
      {"lowered from the bottom to 200", Grip::Bottom, 0, -700, {300, 200, 1000, 200}},
      {"widened to 4000", Grip::Right, 5000, 0, {300, 200, 4000, 600}},
      {"widened from the left to 4000", Grip::Left, -5000, 0, {-2700, 200, 4000, 600}},
      {"raised to 4000", Grip::Bottom, 0, 5000, {300, 200, 1000, 4000}},
      {"corner past both limits", Grip::TopLeft, 2000, 2000, {900, 600, 400, 200}},
      {"held nothing", Grip::None, 50, 50, kWindow},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(DragWindow(kWindow, c.grip, c.dx, c.dy, kSideBySide, false), c.result) << c.name;
    // Far from every line, snapping changes nothing.
    if (c.dx % 10 != 0 && c.dy % 10 != 0 && c.grip != Grip::Move) {
      EXPECT_EQ(DragWindow(kWindow, c.grip, c.dx, c.dy, kSideBySide, true), c.result) << c.name;
    }
  }
}

// Edges snap within 8 pixels. A left edge at 8 snaps to 0, one at 9 stays, and one at -7 snaps to
// 0. Of several lines in reach, the nearest wins. With dx 1617, the left edge at 1917 is 3 from
// the seam at 1920. The right edge at 2917 is 37 from 2880, so the window goes to 1920. With dx
// 155, the centre at 955 snaps to 960, which gives a left edge of 460.
TEST(PlacingRules, Snapping) {
  struct Case {
    const char* name;
    Grip grip;
    std::int64_t dx, dy;
    DesktopRect snapped;
  };
  // The window's left edge at 300+dx, its right edge at 1300+dx, its centre at 800+dx; the
  // screens' lines at 0, 960, 1920 (the seam), 2880, 3840 and 0, 540, 1080.
  const Case cases[] = {
      {"left edge to the screen's left", Grip::Move, -292, 0, {0, 200, 1000, 600}},
      {"left edge 9 px away stays", Grip::Move, -291, 0, {9, 200, 1000, 600}},
      {"left edge from outside", Grip::Move, -307, 0, {0, 200, 1000, 600}},
      {"right edge to the seam", Grip::Move, 613, 0, {920, 200, 1000, 600}},
      {"centre to the centre line", Grip::Move, 155, 0, {460, 200, 1000, 600}},
      {"top edge to the screen's top", Grip::Move, 0, -195, {300, 0, 1000, 600}},
      {"bottom edge to the bottom", Grip::Move, 0, 286, {300, 480, 1000, 600}},
      {"middle to the centre line", Grip::Move, 0, 37, {300, 240, 1000, 600}},
      {"both axes at once", Grip::Move, -296, -197, {0, 0, 1000, 600}},
      {"the nearest line wins", Grip::Move, 1617, 0, {1920, 200, 1000, 600}},
      {"resized left edge", Grip::Left, -295, 0, {0, 200, 1300, 600}},
      {"resized right edge to the seam", Grip::Right, 615, 0, {300, 200, 1620, 600}},
      {"resized bottom edge", Grip::Bottom, 0, 275, {300, 200, 1000, 880}},
      {"corner to two lines", Grip::BottomRight, 623, 283, {300, 200, 1620, 880}},
      {"a resize snaps only the moved edge", Grip::Right, 0, 0, {300, 200, 1000, 600}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(DragWindow(kWindow, c.grip, c.dx, c.dy, kSideBySide, true), c.snapped) << c.name;
    // Shift turns snapping off: the window follows the mouse exactly.
    const DesktopRect free = DragWindow(kWindow, c.grip, c.dx, c.dy, kSideBySide, false);
    // A move without snapping is the plain offset. A resize is compared with snapping on over an
    // empty screen list, where there is no line to snap to, so Shift must give that same result.
    const DesktopRect exact = c.grip == Grip::Move
                                  ? DesktopRect{300 + c.dx, 200 + c.dy, 1000, 600}
                                  : DragWindow(kWindow, c.grip, c.dx, c.dy, {}, true);
    EXPECT_EQ(free, exact) << c.name;
  }
}

// Each screen entry holds its geometry, a flag, and an optional work area. With a work area given,
// its edges are lines too. A bottom edge at 1045 snaps to the panel top at 1040, but one at 1084
// is nearer the screen's 1080. Guides list only the lines that held. A left edge held back at 900
// by the width limit reports none.
TEST(PlacingRules, SnapsToTheWorkAreaAndReportsTheLinesThatHold) {
  // One 1920x1080 screen with a 40-pixel panel at its bottom and a 60-pixel one at its left.
  const Screens panels = {{{0, 0, 1920, 1080}, true, {60, 0, 1860, 1040}}};
  struct Case {
    const char* name;
    Grip grip;
    std::int64_t dx, dy;
    DesktopRect snapped;
    std::vector<std::int64_t> columns, rows;
  };
  const Case cases[] = {
      {"left edge to the panel's edge", Grip::Move, -236, 0, {60, 200, 1000, 600}, {60}, {}},
      {"bottom edge to the panel's top", Grip::Move, 0, 245, {300, 440, 1000, 600}, {}, {1040}},
      {"bottom edge past it to the screen's",
       Grip::Move,
       0,
       284,
       {300, 480, 1000, 600},
       {},
       {1080}},
      {"a corner to both", Grip::BottomRight, 614, 236, {300, 200, 1620, 840}, {1920}, {1040}},
      {"no line near", Grip::Move, 20, 20, {320, 220, 1000, 600}, {}, {}},
      {"a line the limits keep the edge from", Grip::Left, 1000, 0, {900, 200, 400, 600}, {}, {}},
  };
  for (const Case& c : cases) {
    SnapGuides guides;
    EXPECT_EQ(DragWindow(kWindow, c.grip, c.dx, c.dy, panels, true, {}, &guides), c.snapped)
        << c.name;
    EXPECT_EQ(guides.Columns, c.columns) << c.name;
    EXPECT_EQ(guides.Rows, c.rows) << c.name;
  }
}

TEST(PlacingRules, QuickPlacings) {
  // The work area starts at 60 and is 1860 × 1040. Centring gives 60 + (1860 - 1000) / 2 = 490 and
  // (1040 - 600) / 2 = 220. For 4000 × 4000 it gives 60 - 1070 = -1010 and -1480.
  const DesktopRect work{60, 0, 1860, 1040};
  EXPECT_EQ(CentredIn(kWindow, work), (DesktopRect{490, 220, 1000, 600}));
  EXPECT_EQ(CentredIn({0, 0, 4000, 4000}, work), (DesktopRect{-1010, -1480, 4000, 4000}));
  EXPECT_EQ(HalfOf(work, false), (DesktopRect{60, 0, 930, 1040}));
  EXPECT_EQ(HalfOf(work, true), (DesktopRect{990, 0, 930, 1040}));
  // Halves of a narrow portrait screen are kept at the fields' least width.
  EXPECT_EQ(HalfOf({0, 0, 600, 1024}, true), (DesktopRect{300, 0, 400, 1024}));
  // A window larger than every screen: its far corner brought onto the screen, and back.
  EXPECT_EQ(CornerAt({-100, -100, 4000, 4000}, work, true),
            (DesktopRect{1920 - 4000, 1040 - 4000, 4000, 4000}));
  EXPECT_EQ(CornerAt({-100, -100, 4000, 4000}, work, false), (DesktopRect{60, 0, 4000, 4000}));
  EXPECT_EQ(WorkAreaOf({{0, 0, 1920, 1080}, true, {60, 0, 1860, 1040}}), work);
  // With no work area given, the screen's whole geometry is its work area.
  EXPECT_EQ(WorkAreaOf({{0, 0, 1920, 1080}, true}), (DesktopRect{0, 0, 1920, 1080}));
}

// An arrow moves the window 1 pixel, or 10 with Shift. With Ctrl, Right and Left change the width
// and Down and Up change the height, so only the right and bottom edges move, again by 1 or 10.
TEST(PlacingRules, ArrowKeys) {
  struct Case {
    Arrow key;
    bool shift, ctrl;
    DesktopRect result;
  };
  const Case cases[] = {
      {Arrow::Left, false, false, {299, 200, 1000, 600}},
      {Arrow::Right, false, false, {301, 200, 1000, 600}},
      {Arrow::Up, false, false, {300, 199, 1000, 600}},
      {Arrow::Down, false, false, {300, 201, 1000, 600}},
      {Arrow::Left, true, false, {290, 200, 1000, 600}},
      {Arrow::Down, true, false, {300, 210, 1000, 600}},
      {Arrow::Right, false, true, {300, 200, 1001, 600}},
      {Arrow::Left, false, true, {300, 200, 999, 600}},
      {Arrow::Down, false, true, {300, 200, 1000, 601}},
      {Arrow::Up, true, true, {300, 200, 1000, 590}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(ArrowStep(kWindow, c.key, c.shift, c.ctrl), c.result)
        << int(c.key) << c.shift << c.ctrl;
  }
  // Ctrl+arrows stop at the limits.
  EXPECT_EQ(ArrowStep({0, 0, 400, 200}, Arrow::Left, true, true), (DesktopRect{0, 0, 400, 200}));
  EXPECT_EQ(ArrowStep({0, 0, 400, 200}, Arrow::Up, false, true), (DesktopRect{0, 0, 400, 200}));
  // A step that would pass 4000 stops at 4000: 3995 + 10 gives 4000. A step from 4000 does
  // nothing.
  EXPECT_EQ(ArrowStep({0, 0, 3995, 3999}, Arrow::Right, true, true),
            (DesktopRect{0, 0, 4000, 3999}));
  EXPECT_EQ(ArrowStep({0, 0, 3995, 4000}, Arrow::Down, false, true),
            (DesktopRect{0, 0, 3995, 4000}));
}

TEST(PlacingRules, WithinLimits) {
  // Only the size is brought into 400–4000 wide and 200–4000 high; the position is kept.
  EXPECT_EQ(WithinLimits({-5, 7, 100, 5000}), (DesktopRect{-5, 7, 400, 4000}));
  EXPECT_EQ(WithinLimits({-5, 7, 5000, 100}), (DesktopRect{-5, 7, 4000, 200}));
  EXPECT_EQ(WithinLimits(kWindow), kWindow);
}

TEST(PlacingTexts, Numbers) {
  // The last argument is the screen number shown from 1. The maximized suffix is added only when
  // the flag is true.
  EXPECT_EQ(PlacingNumbers({-385, 90, 1150, 900}, false, 1),
            "1150 × 900, od lewej -385, od góry 90");
  EXPECT_EQ(PlacingNumbers({2000, 90, 1150, 900}, true, 2),
            "1150 × 900, od lewej 2000, od góry 90; Maximized na ekranie 2");
  EXPECT_EQ(ScreenLabel({1920, 0, 1280, 1024}, false), "1280 × 1024");
  // The flag adds ", główny" to the resolution.
  EXPECT_EQ(ScreenLabel({0, 0, 1920, 1080}, true), "1920 × 1080, główny");
}

TEST(PlacingTexts, ClonesCarryEveryNumber) {
  // Screens 1 and 3 show the same picture; screen 2 is its own.
  const Screens clones = {
      {{0, 0, 1920, 1080}, false}, {{1920, 0, 1280, 1024}, false}, {{0, 0, 1920, 1080}, true}};
  // Screens with the same geometry count as clones. Their numbers from 1 are joined with "|".
  // Screen 0 counts as primary because its clone, screen 2, has the flag.
  EXPECT_EQ(ScreenNumbers(clones, 0), "1|3");
  EXPECT_EQ(ScreenNumbers(clones, 2), "1|3");
  EXPECT_EQ(ScreenNumbers(clones, 1), "2");
  EXPECT_TRUE(PrimaryOrItsClone(clones, 0));
  EXPECT_FALSE(PrimaryOrItsClone(clones, 1));
}

// The label goes 8 pixels below the window at its left edge, so 100 + 300 + 8 = 408. If that would
// cover a text or leave the screen, it goes above (590 - 8 - 40 = 542) or against the window's
// right edge (1850 - 600 = 1250). It is moved or cut to stay on the screen. With no room outside a
// full-screen window, it goes inside at the bottom-left.
TEST(OverlayLayout, TheNumbersCoverNoOtherText) {
  // A 1920x1080 overlay: the screen's number and resolution in the middle, the help box
  // near the bottom.
  const OverlayBox area{0, 0, 1920, 1080};
  const std::vector<OverlayBox> texts = {
      {900, 300, 120, 200}, {800, 540, 320, 50}, {360, 900, 1200, 120}};
  struct Case {
    const char* name;
    OverlayBox window;
    double width;
    OverlayBox label;
  };
  const Case cases[] = {
      {"below the window", {100, 100, 500, 300}, 400, {100, 408, 400, 40}},
      {"above it, the help box below", {385, 90 + 500, 1150, 300}, 400, {385, 542, 400, 40}},
      {"at its right, the screen's labels at its left",
       {700, 100, 1150, 390},
       600,
       {1250, 498, 600, 40}},
      {"kept on the screen at its right edge", {1800, 100, 400, 300}, 400, {1520, 408, 400, 40}},
      {"inside, the window filling the screen", {0, 0, 1920, 1080}, 400, {0, 1040, 400, 40}},
      {"cut to the screen's width", {0, 0, 500, 200}, 3000, {0, 208, 1920, 40}},
  };
  for (const Case& c : cases) {
    const OverlayBox got = PlaceLabel(c.width, 40, c.window, area, texts, 8);
    EXPECT_EQ(std::vector<double>({got.X, got.Y, got.Width, got.Height}),
              std::vector<double>({c.label.X, c.label.Y, c.label.Width, c.label.Height}))
        << c.name;
    // Across all cases, the label stays within the 1920-wide overlay.
    EXPECT_GE(got.X, 0);
    EXPECT_LE(got.Right(), 1920) << c.name;
  }
}

// Every place touches some text. At (700, 60), the 300 × 40 label overlaps only the 300 × 20 box,
// which is less than at any other place tried.
TEST(OverlayLayout, WithNoFreePlaceTheLeastCoveredIsTaken) {
  const OverlayBox area{0, 0, 1000, 100};
  // Text everywhere; least of it at the bottom right.
  const std::vector<OverlayBox> texts = {{0, 0, 1000, 60}, {0, 60, 700, 40}, {700, 60, 300, 20}};
  const OverlayBox got = PlaceLabel(300, 40, {0, 0, 1000, 100}, area, texts, 8);
  EXPECT_EQ(got.X, 700);
  EXPECT_EQ(got.Y, 60);
}

}  // namespace
