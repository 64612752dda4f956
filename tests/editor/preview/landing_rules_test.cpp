// Which screen the companion's window lands on, whether its title strip can be reached,
// the note about it, and centring it on the primary screen.
#include <gtest/gtest.h>

#include <climits>

#include "editor/preview/landing_rules.h"
#include "editor/preview/map_layout.h"
#include "editor/preview/preview_texts.h"
#include "support/screen_layouts.h"

namespace {

// Each case goes through both LandWindow and NoteFor with the same window, so the landing fields
// and the note are checked together.
TEST(LandingRules, LandingAndNote) {
  struct Case {
    const char* name;
    const Screens* screens;
    std::int64_t left, top, width, height;
    CompanionState state;
    // Index into the case's screens of the screen the window lands on, or -1 when it lands on
    // none.
    int screen;
    bool maximized;
    bool titleReachable;
    // True when the window reaches past the screens: -8,-8 1936x1096 on kOne is partly off, while
    // 1800,100 800x600 across the side-by-side seam lies wholly on the two screens and is not.
    bool partly;
    PlacementNote note;
  };
  using N = PlacementNote;
  // The title strip cases bound its height: at top -29 one row of it reaches row 0 and it is
  // reachable, at -30 no row is. A maximized window lands on the screen holding its centre, 1800 +
  // 400 = 2200 on the second, or far off on the nearest one. -32000 in LEFT or TOP alone gives
  // MinimizedPosition.
  const Case cases[] = {
      {"inside one screen", &kOne, 100, 100, 800, 600, Normal, 0, false, true, false, N::None},
      {"covers the screen with its borders", &kOne, -8, -8, 1936, 1096, Normal, 0, false, true,
       true, N::None},
      {"one row of the title strip on screen", &kOne, 0, -29, 800, 600, Normal, 0, false, true,
       true, N::None},
      {"title strip just above the screen", &kOne, 0, -30, 800, 600, Normal, 0, false, false, true,
       N::TitleOffScreen},
      {"minimized is placed as normal", &kOne, 0, -30, 800, 600, Minimized, 0, false, false, true,
       N::TitleOffScreen},
      {"mostly left of the screen, title reachable", &kOne, -700, 100, 800, 600, Normal, 0, false,
       true, true, N::None},
      {"below the screen", &kOne, 0, 1080, 800, 600, Normal, -1, false, false, false,
       N::TitleOffScreen},
      {"zero size counts as a pixel", &kOne, 100, 100, 0, 0, Normal, 0, false, true, false,
       N::None},
      {"second of two side by side", &kSideBySide, 2020, 100, 800, 600, Normal, 1, false, true,
       false, N::None},
      {"across the seam, more on the second", &kSideBySide, 1800, 100, 800, 600, Normal, 1, false,
       true, false, N::None},
      {"across the seam and off the top", &kSideBySide, 1800, -20, 800, 600, Normal, 1, false, true,
       true, N::None},
      {"right of both", &kSideBySide, 3840, 0, 800, 600, Normal, -1, false, false, false,
       N::TitleOffScreen},
      {"lower of two stacked", &kStacked, 100, 1130, 800, 600, Normal, 1, false, true, false,
       N::None},
      {"title across the stacked seam", &kStacked, 100, 1070, 800, 600, Normal, 1, false, true,
       false, N::None},
      {"beside the smaller screen, above it", &kDifferentSizes, 2560, 0, 800, 300, Normal, -1,
       false, false, false, N::TitleOffScreen},
      {"title above the smaller screen, body on it", &kDifferentSizes, 2600, 330, 800, 600, Normal,
       1, false, false, true, N::TitleOffScreen},
      {"on the screen with negative origin", &kNegativeOrigin, -1200, -100, 800, 600, Normal, 1,
       false, true, false, N::None},
      {"above the negative-origin screen", &kNegativeOrigin, -1200, -900, 800, 600, Normal, -1,
       false, false, false, N::TitleOffScreen},
      {"scaled: 1500 is still on the first screen", &kScaled, 1500, 100, 300, 300, Normal, 0, false,
       true, false, N::None},
      {"scaled: 2000 is on the second screen", &kScaled, 2000, 100, 800, 600, Normal, 1, false,
       true, false, N::None},
      {"minimized position", &kOne, -32000, -32000, 160, 28, Minimized, -1, false, false, false,
       N::MinimizedPosition},
      {"minimized position in LEFT only", &kOne, -32000, 100, 800, 600, Normal, -1, false, false,
       false, N::MinimizedPosition},
      {"minimized position in TOP of a maximized window", &kSideBySide, 100, -32000, 800, 600,
       Maximized, 0, true, true, false, N::MinimizedPosition},
      {"maximized on the screen holding the centre", &kSideBySide, 1800, 100, 800, 600, Maximized,
       1, true, true, false, N::None},
      {"maximized far off: the nearest screen; restored, its title is out of reach", &kSideBySide,
       5000, 5000, 100, 100, Maximized, 1, true, true, false, N::RestoredTitleOffScreen},
      {"maximized with its title above the screen: restored, out of reach", &kOne, 0, -500, 800,
       600, Maximized, 0, true, true, false, N::RestoredTitleOffScreen},
      {"maximized, its title one row on the screen", &kOne, 0, -29, 800, 600, Maximized, 0, true,
       true, false, N::None},
      {"32-bit extremes do not overflow", &kOne, INT_MAX, INT_MAX, INT_MAX, INT_MAX, Normal, -1,
       false, false, false, N::TitleOffScreen},
      {"most negative position", &kOne, INT_MIN, INT_MIN, INT_MAX, INT_MAX, Normal, -1, false,
       false, false, N::TitleOffScreen},
  };
  // SCOPED_TRACE tags every failure below with the case's name, since all cases share this one
  // loop.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const CompanionWindow window{c.left, c.top, c.width, c.height, c.state};
    const WindowLanding landing = LandWindow(*c.screens, window);
    EXPECT_EQ(landing.Screen, c.screen);
    EXPECT_EQ(landing.Maximized, c.maximized);
    EXPECT_EQ(landing.TitleReachable, c.titleReachable);
    EXPECT_EQ(landing.Partly, c.partly);
    EXPECT_EQ(NoteFor(*c.screens, window), c.note);
  }
}

// With no screens each query still has a defined answer: no screen, the title off screen, a text
// of its own, no centre and an empty map.
TEST(LandingRules, NoScreensAtAll) {
  const CompanionWindow w{0, 0, 800, 600, Normal};
  EXPECT_EQ(LandWindow({}, w).Screen, -1);
  EXPECT_EQ(NoteFor({}, w), PlacementNote::TitleOffScreen);
  EXPECT_EQ(LandingDescription({}, w), "Nie wykryto żadnego ekranu.");
  EXPECT_FALSE(CentreOnPrimary({}, 800, 600).has_value());
  EXPECT_TRUE(DrawMap({}, w, 300, 40, 2).Screens.empty());
}

// A normal window leaves RestoredTitleReachable false and gets TitleOffScreen; a maximized one
// above the screen fills it, so its title is reachable now, though restored it would not be.
TEST(LandingRules, RestoredTitleOnlyMattersForMaximized) {
  const CompanionWindow above{0, -500, 800, 600, Normal};
  EXPECT_FALSE(LandWindow(kOne, above).RestoredTitleReachable);
  EXPECT_EQ(NoteFor(kOne, above), PlacementNote::TitleOffScreen);
  const CompanionWindow aboveMaximized{0, -500, 800, 600, Maximized};
  EXPECT_TRUE(LandWindow(kOne, aboveMaximized).TitleReachable);
  EXPECT_FALSE(LandWindow(kOne, aboveMaximized).RestoredTitleReachable);
  // -32000 still says what it is.
  EXPECT_EQ(NoteFor(kOne, {-32000, -32000, 800, 600, Maximized}), PlacementNote::MinimizedPosition);
}

// InCompanionCoordinates puts the primary, here the second screen, at 0,0 and the left screen at
// -1280,56 1280x1024.
TEST(LandingRules, PrimaryAwayFromTheDesktopsOrigin) {
  // LEFT and TOP count from the primary screen's top-left corner, wherever the system
  // places it: the defaults open on the primary screen, with no note.
  const Screens screens = InCompanionCoordinates(kPrimaryRightOnDesktop);
  // The editor's default LEFT, TOP, width and height, the same four the coordinate model test
  // starts from.
  const CompanionWindow defaults{0, 0, 1150, 900, Normal};
  EXPECT_EQ(LandWindow(screens, defaults).Screen, 1);
  EXPECT_EQ(NoteFor(screens, defaults), PlacementNote::None);
  // Centred in the 1920x1080 primary: (1920 − 1150) / 2 = 385 and (1080 − 900) / 2 = 90.
  EXPECT_EQ(CentreOnPrimary(screens, 1150, 900), (std::pair<std::int64_t, std::int64_t>{385, 90}));
  // The screen on the left has negative positions.
  EXPECT_EQ(LandWindow(screens, {-1280, 56, 1000, 800, Normal}).Screen, 0);
  // At top 0 the title strip lies above the left screen, which starts at 56, and left of the
  // primary, so no row of it is reachable.
  EXPECT_EQ(NoteFor(screens, {-1280, 0, 1000, 800, Normal}), PlacementNote::TitleOffScreen);
  // Maximized, its centre at -950,150 is on the left screen.
  EXPECT_EQ(LandWindow(screens, {-1000, 100, 100, 100, Maximized}).Screen, 0);
}

// The centre comes back in the coordinates the screens are given in, so a primary away from 0,0
// adds its own top-left corner.
TEST(LandingRules, CentreOnThePrimaryScreen) {
  const Screens secondPrimary = {{{0, 0, 1920, 1080}, false}, {{1920, 0, 2560, 1440}, true}};
  using P = std::pair<std::int64_t, std::int64_t>;
  EXPECT_EQ(CentreOnPrimary(kOne, 1150, 900), (P{385, 90}));
  // Centred in the 2560x1440 primary at 1920,0: 1920 + (2560 − 1150) / 2 and (1440 − 900) / 2 =
  // 270.
  EXPECT_EQ(CentreOnPrimary(secondPrimary, 1150, 900), (P{1920 + 705, 270}));
  EXPECT_EQ(CentreOnPrimary(kNegativeOrigin, 800, 600), (P{560, 240}));
  // Larger than the screen: the top-left corner, and with it the title, stays on it.
  EXPECT_EQ(CentreOnPrimary(kOne, 4000, 4000), (P{0, 0}));
  // No screen marked primary: the first one.
  EXPECT_EQ(CentreOnPrimary({{{100, 0, 1000, 1000}, false}}, 200, 200), (P{500, 400}));
}

}  // namespace
