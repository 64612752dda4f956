/*
 * Table-driven checks of the window placement helpers. They cover converting Qt screen geometry to
 * desktop pixels and back, deciding which screen a companion window lands on and whether its title
 * strip stays reachable, and the notes, descriptions and captions derived from that. They also
 * cover centring on the primary screen, drawing a scaled screen map, and notes for unreadable or
 * out-of-range form fields. The shared screen layouts below feed several tests, and each table row
 * is named through SCOPED_TRACE so a failure points at its case.
 */
#include <gtest/gtest.h>

#include <climits>
#include <ostream>

#include "editor/preview/window_placement.h"
#include "editor/window_settings.h"

// gtest uses this to print a DesktopRect in failure messages, as "Left,Top WidthxHeight", instead
// of raw bytes.
std::ostream& operator<<(std::ostream& out, const DesktopRect& r) {
  return out << r.Left << "," << r.Top << " " << r.Width << "x" << r.Height;
}

namespace {

using Screens = std::vector<ScreenInfo>;

// A single 1920x1080 primary screen at the desktop origin; the bool in each entry marks the
// primary screen.
const Screens kOne = {{{0, 0, 1920, 1080}, true}};
const Screens kSideBySide = {{{0, 0, 1920, 1080}, true}, {{1920, 0, 1920, 1080}, false}};
const Screens kStacked = {{{0, 0, 1920, 1080}, true}, {{0, 1080, 1920, 1080}, false}};
// The smaller second screen starts 360 pixels down, so the strip beside it above y=360 is on no
// screen at all.
const Screens kDifferentSizes = {{{0, 0, 2560, 1440}, true}, {{2560, 360, 1280, 1024}, false}};
// The second screen lies left of and above the primary, so its coordinates are negative.
const Screens kNegativeOrigin = {{{0, 0, 1920, 1080}, true}, {{-1280, -200, 1280, 1024}, false}};
// Two 1920x1080 screens at a scale factor of 1.5, as Qt reports them: 1280x720 each, the
// second one's origin kept in desktop pixels.
const Screens kScaled = {{ScreenDesktopRect(0, 0, 1280, 720, 1.5), true},
                         {ScreenDesktopRect(1920, 0, 1280, 720, 1.5), false}};

// ScreenDesktopRect keeps the origin and multiplies the size by the ratio, rounding: 853*1.5 =
// 1279.5 becomes 1280 and 480*1.5 = 720. ToDeviceIndependent reverses it relative to the screen
// origin: (2220-1920)/1.5 = 200, 150/1.5 = 100, 900/1.5 = 600, 600/1.5 = 400.
TEST(WindowPlacement, ScreensAreConvertedToDesktopPixelsThroughTheirPixelRatio) {
  EXPECT_EQ(kScaled[0].Geometry, (DesktopRect{0, 0, 1920, 1080}));
  EXPECT_EQ(kScaled[1].Geometry, (DesktopRect{1920, 0, 1920, 1080}));
  EXPECT_EQ(ScreenDesktopRect(-1280, 0, 853, 480, 1.5), (DesktopRect{-1280, 0, 1280, 720}));
  EXPECT_EQ(ScreenDesktopRect(0, 0, 1920, 1080, 1.0), (DesktopRect{0, 0, 1920, 1080}));

  // And back: a window covering 300,150 900x600 of the second scaled screen.
  EXPECT_EQ(ToDeviceIndependent({1920 + 300, 150, 900, 600}, 1920, 0, 1.5),
            (DesktopRect{1920 + 200, 100, 600, 400}));
  // At ratio 1.0 the conversion is the identity, negative positions included.
  EXPECT_EQ(ToDeviceIndependent({-100, -50, 800, 600}, 0, 0, 1.0),
            (DesktopRect{-100, -50, 800, 600}));
}

// LandWindow and NoteFor are checked together on the same rows, so the landing flags and the note
// cannot drift apart.
TEST(WindowPlacement, LandingAndNote) {
  // One row: screen is the zero-based landing index or -1 for none; the window is given as left,
  // top, width, height and state.
  struct Case {
    const char* name;
    const Screens* screens;
    CompanionWindow window;
    int screen;
    bool maximized;
    bool titleReachable;
    bool partly;
    PlacementNote note;
  };
  using N = PlacementNote;
  // Cases worth tracing: a top of -29 leaves one row of the title strip on screen, while -30 hides
  // it. Across the seam, 1800..2600 puts 120 pixels on the first screen and 680 on the second, so
  // it lands on the second. A maximized window ignores its title and takes the nearest screen even
  // far off. -32000 in either coordinate gives MinimizedPosition. The INT_MAX and INT_MIN rows
  // must land nowhere without overflowing.
  const Case cases[] = {
      {"inside one screen", &kOne, {100, 100, 800, 600, wsNormal}, 0, false, true, false, N::None},
      {"covers the screen with its borders",
       &kOne,
       {-8, -8, 1936, 1096, wsNormal},
       0,
       false,
       true,
       true,
       N::None},
      {"one row of the title strip on screen",
       &kOne,
       {0, -29, 800, 600, wsNormal},
       0,
       false,
       true,
       true,
       N::None},
      {"title strip just above the screen",
       &kOne,
       {0, -30, 800, 600, wsNormal},
       0,
       false,
       false,
       true,
       N::TitleOffScreen},
      {"minimized is placed as normal",
       &kOne,
       {0, -30, 800, 600, wsMinimized},
       0,
       false,
       false,
       true,
       N::TitleOffScreen},
      {"mostly left of the screen, title reachable",
       &kOne,
       {-700, 100, 800, 600, wsNormal},
       0,
       false,
       true,
       true,
       N::None},
      {"below the screen",
       &kOne,
       {0, 1080, 800, 600, wsNormal},
       -1,
       false,
       false,
       false,
       N::TitleOffScreen},
      {"zero size counts as a pixel",
       &kOne,
       {100, 100, 0, 0, wsNormal},
       0,
       false,
       true,
       false,
       N::None},
      {"second of two side by side",
       &kSideBySide,
       {2020, 100, 800, 600, wsNormal},
       1,
       false,
       true,
       false,
       N::None},
      {"across the seam, more on the second",
       &kSideBySide,
       {1800, 100, 800, 600, wsNormal},
       1,
       false,
       true,
       false,
       N::None},
      {"across the seam and off the top",
       &kSideBySide,
       {1800, -20, 800, 600, wsNormal},
       1,
       false,
       true,
       true,
       N::None},
      {"right of both",
       &kSideBySide,
       {3840, 0, 800, 600, wsNormal},
       -1,
       false,
       false,
       false,
       N::TitleOffScreen},
      {"lower of two stacked",
       &kStacked,
       {100, 1130, 800, 600, wsNormal},
       1,
       false,
       true,
       false,
       N::None},
      {"title across the stacked seam",
       &kStacked,
       {100, 1070, 800, 600, wsNormal},
       1,
       false,
       true,
       false,
       N::None},
      {"beside the smaller screen, above it",
       &kDifferentSizes,
       {2560, 0, 800, 300, wsNormal},
       -1,
       false,
       false,
       false,
       N::TitleOffScreen},
      {"title above the smaller screen, body on it",
       &kDifferentSizes,
       {2600, 330, 800, 600, wsNormal},
       1,
       false,
       false,
       true,
       N::TitleOffScreen},
      {"on the screen with negative origin",
       &kNegativeOrigin,
       {-1200, -100, 800, 600, wsNormal},
       1,
       false,
       true,
       false,
       N::None},
      {"above the negative-origin screen",
       &kNegativeOrigin,
       {-1200, -900, 800, 600, wsNormal},
       -1,
       false,
       false,
       false,
       N::TitleOffScreen},
      {"scaled: 1500 is still on the first screen",
       &kScaled,
       {1500, 100, 300, 300, wsNormal},
       0,
       false,
       true,
       false,
       N::None},
      {"scaled: 2000 is on the second screen",
       &kScaled,
       {2000, 100, 800, 600, wsNormal},
       1,
       false,
       true,
       false,
       N::None},
      {"minimized position",
       &kOne,
       {-32000, -32000, 160, 28, wsMinimized},
       -1,
       false,
       false,
       false,
       N::MinimizedPosition},
      {"minimized position in LEFT only",
       &kOne,
       {-32000, 100, 800, 600, wsNormal},
       -1,
       false,
       false,
       false,
       N::MinimizedPosition},
      {"minimized position in TOP of a maximized window",
       &kSideBySide,
       {100, -32000, 800, 600, wsMaximized},
       0,
       true,
       true,
       false,
       N::MinimizedPosition},
      {"maximized on the screen holding the centre",
       &kSideBySide,
       {1800, 100, 800, 600, wsMaximized},
       1,
       true,
       true,
       false,
       N::None},
      {"maximized far off: the nearest screen",
       &kSideBySide,
       {5000, 5000, 100, 100, wsMaximized},
       1,
       true,
       true,
       false,
       N::None},
      {"maximized with its title above the screen",
       &kOne,
       {0, -500, 800, 600, wsMaximized},
       0,
       true,
       true,
       false,
       N::None},
      {"32-bit extremes do not overflow",
       &kOne,
       {INT_MAX, INT_MAX, INT_MAX, INT_MAX, wsNormal},
       -1,
       false,
       false,
       false,
       N::TitleOffScreen},
      {"most negative position",
       &kOne,
       {INT_MIN, INT_MIN, INT_MAX, INT_MAX, wsNormal},
       -1,
       false,
       false,
       false,
       N::TitleOffScreen},
  };
  // SCOPED_TRACE prefixes every failure in this iteration with the case name, since the rows share
  // one set of EXPECTs.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const WindowLanding landing = LandWindow(*c.screens, c.window);
    EXPECT_EQ(landing.Screen, c.screen);
    EXPECT_EQ(landing.Maximized, c.maximized);
    EXPECT_EQ(landing.TitleReachable, c.titleReachable);
    EXPECT_EQ(landing.Partly, c.partly);
    EXPECT_EQ(NoteFor(*c.screens, c.window), c.note);
  }
}

// With an empty screen list every helper falls back: no landing screen, a title-off-screen note, a
// fixed text, no centre and an empty map.
TEST(WindowPlacement, NoScreensAtAll) {
  const CompanionWindow w{0, 0, 800, 600, wsNormal};
  EXPECT_EQ(LandWindow({}, w).Screen, -1);
  EXPECT_EQ(NoteFor({}, w), PlacementNote::TitleOffScreen);
  EXPECT_EQ(LandingDescription({}, w), "Nie wykryto żadnego ekranu.");
  EXPECT_FALSE(CentreOnPrimary({}, 800, 600).has_value());
  EXPECT_TRUE(DrawMap({}, w, 300, 40, 2).Screens.empty());
}

// The full sentence built from the landing. "Partly off screen" and "title off screens" are
// appended in that order, and a minimized-position window gets its own off-screens sentence.
TEST(WindowPlacement, DescriptionSaysWhereTheWindowLands) {
  struct Case {
    const Screens* screens;
    CompanionWindow window;
    const char* text;
  };
  const Case cases[] = {
      {&kOne,
       {100, 100, 800, 600, wsNormal},
       "Okno programu Tarnel FB otworzy się na ekranie 1 (głównym)."},
      {&kSideBySide,
       {2020, 100, 800, 600, wsNormal},
       "Okno programu Tarnel FB otworzy się na ekranie 2."},
      {&kSideBySide,
       {1800, 100, 800, 600, wsMaximized},
       "Okno programu Tarnel FB otworzy się zmaksymalizowane na ekranie 2."},
      {&kOne,
       {-700, 100, 800, 600, wsNormal},
       "Okno programu Tarnel FB otworzy się na ekranie 1 (głównym), częściowo poza ekranem."},
      {&kOne,
       {0, -30, 800, 600, wsNormal},
       "Okno programu Tarnel FB otworzy się na ekranie 1 (głównym), częściowo poza ekranem, "
       "z paskiem tytułu poza ekranami."},
      {&kOne,
       {-32000, -32000, 160, 28, wsMinimized},
       "Okno programu Tarnel FB znajdzie się poza wszystkimi ekranami."},
  };
  // The same description function serves the fixed-screen rows above, so one loop checks them all.
  for (const Case& c : cases) EXPECT_EQ(LandingDescription(*c.screens, c.window), c.text);

  // The caption is the short form of the same landing: the primary screen is marked, and a
  // maximized window adds a suffix to the screen number.
  EXPECT_EQ(LandingCaption(kOne, {100, 100, 800, 600, wsNormal}), "ekran 1 (główny)");
  EXPECT_EQ(LandingCaption(kSideBySide, {2020, 100, 800, 600, wsNormal}), "ekran 2");
  EXPECT_EQ(LandingCaption(kSideBySide, {2020, 100, 800, 600, wsMaximized}), "ekran 2, pełny");
  EXPECT_EQ(LandingCaption(kOne, {-32000, -32000, 160, 28, wsMinimized}), "poza ekranami");
}

// None maps to an empty text, which is how callers can tell there is no note to show.
TEST(WindowPlacement, NoteTexts) {
  EXPECT_EQ(PlacementNoteText(PlacementNote::None), "");
  EXPECT_EQ(PlacementNoteText(PlacementNote::TitleOffScreen),
            "Pasek tytułu okna znajdzie się poza ekranami.");
  EXPECT_EQ(PlacementNoteText(PlacementNote::MinimizedPosition),
            "-32000 to pozycja okna zminimalizowanego, poza ekranami.");
}

// The centre is the screen origin plus half the spare room: (1920-1150)/2 = 385 and (1080-900)/2 =
// 90. On the second, primary screen that is 1920+(2560-1150)/2 = 1920+705 and (1440-900)/2 = 270.
TEST(WindowPlacement, CentreOnThePrimaryScreen) {
  const Screens secondPrimary = {{{0, 0, 1920, 1080}, false}, {{1920, 0, 2560, 1440}, true}};
  using P = std::pair<std::int64_t, std::int64_t>;
  // kOne has only the 1920x1080 primary, so the result is exactly half the leftover width and
  // height.
  EXPECT_EQ(CentreOnPrimary(kOne, 1150, 900), (P{385, 90}));
  EXPECT_EQ(CentreOnPrimary(secondPrimary, 1150, 900), (P{1920 + 705, 270}));
  // The negative-origin screen is not primary, so centring uses the screen at 0,0: (1920-800)/2 =
  // 560 and (1080-600)/2 = 240.
  EXPECT_EQ(CentreOnPrimary(kNegativeOrigin, 800, 600), (P{560, 240}));
  // Larger than the screen: the top-left corner, and with it the title, stays on it.
  EXPECT_EQ(CentreOnPrimary(kOne, 4000, 4000), (P{0, 0}));
  // No screen marked primary: the first one.
  EXPECT_EQ(CentreOnPrimary({{{100, 0, 1000, 1000}, false}}, 200, 200), (P{500, 400}));
}

// Map coordinates are doubles computed by scaling, so they are compared within 1e-9 rather than
// exactly.
void ExpectRect(const MapRect& actual, const MapRect& expected) {
  EXPECT_NEAR(actual.X, expected.X, 1e-9);
  EXPECT_NEAR(actual.Y, expected.Y, 1e-9);
  EXPECT_NEAR(actual.Width, expected.Width, 1e-9);
  EXPECT_NEAR(actual.Height, expected.Height, 1e-9);
}

// DrawMap(screens, window, width, 120, 10) leaves (width-20)x100 usable pixels. With one 1000x500
// screen the scale is 0.2, so the window at 100,100 500x250 becomes 10+20 = 30, 30, 100x50. Two
// side-by-side screens make the bounds 2000x500 at scale 0.1, so the drawing is 200x50, centred
// vertically at 10+(100-50)/2 = 35.
TEST(WindowPlacement, MapGeometry) {
  // Maps of 200x100 usable pixels (a margin of 10 around them), desktop sizes chosen so
  // that the scale is round.
  const Screens one = {{{0, 0, 1000, 500}, true}};
  const Screens side = {{{0, 0, 1000, 500}, true}, {{1000, 0, 1000, 500}, false}};
  const Screens stacked = {{{0, 0, 1000, 500}, true}, {{0, 500, 1000, 500}, false}};
  const Screens sizes = {{{0, 0, 1000, 500}, true}, {{1000, 0, 1000, 1000}, false}};
  const Screens negative = {{{0, 0, 1000, 500}, true}, {{-1000, -500, 1000, 500}, false}};
  const Screens square = {{{0, 0, 400, 400}, true}};
  // These two 400x200 screens at ratio 1.5 are 600x300 in desktop pixels. With a 260-wide map the
  // scale is min(240/1200, 100/300) = 0.2, giving 120x60 screens at y = 10+(100-60)/2 = 30.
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
    // The off-map fields are -1, 0 or 1 per axis: -1 for a window off the view to the left or
    // above, 1 for one off to the right or below.
    int filled;  // the filled screen's index, -1 for none
  };
  const Case cases[] = {
      {"one screen",
       &one,
       {100, 100, 500, 250, wsNormal},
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
       {1200, 100, 500, 250, wsNormal},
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
       {0, 500, 1000, 500, wsNormal},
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
       {1000, 500, 500, 250, wsNormal},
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
       {-1000, -500, 1000, 500, wsNormal},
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
       {600, 0, 600, 300, wsNormal},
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
       {400, 0, 400, 200, wsNormal},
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
       {-32000, -32000, 160, 28, wsMinimized},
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
       {90000, 90000, 800, 600, wsNormal},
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
       {1200, 100, 500, 250, wsMaximized},
       220,
       {{10, 35, 100, 50}, {110, 35, 100, 50}},
       true,
       {130, 45, 50, 25},
       false,
       0,
       0,
       1},
  };
  // Each map is checked screen by screen, then for the window rectangle and its off-map direction.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Height 120 and margin 10 are fixed for every row; only the width varies.
    const MapDrawing map = DrawMap(*c.screens, c.window, c.mapWidth, 120, 10);
    // ASSERT ends this case on a count mismatch, so the loop below never indexes past either
    // vector.
    ASSERT_EQ(map.Screens.size(), c.screenRects.size());
    for (size_t i = 0; i < map.Screens.size(); ++i) {
      ExpectRect(map.Screens[i].Rect, c.screenRects[i]);
      // Screen numbers shown on the map are one-based and follow the order of the input list.
      EXPECT_EQ(map.Screens[i].Number, static_cast<int>(i) + 1);
      EXPECT_EQ(map.Screens[i].Primary, (*c.screens)[i].Primary);
      // Only the screen named by filled (the maximized window's screen) is filled; with -1 no
      // screen is.
      EXPECT_EQ(map.Screens[i].Filled, static_cast<int>(i) == c.filled);
    }
    EXPECT_EQ(map.WindowShown, c.windowShown);
    // A hidden window leaves its rectangle unspecified, so it is compared only when shown.
    if (c.windowShown) ExpectRect(map.Window, c.windowRect);
    EXPECT_EQ(map.WindowClipped, c.clipped);
    EXPECT_EQ(map.OffMapX, c.offX);
    EXPECT_EQ(map.OffMapY, c.offY);
  }
}

// Each reading is kind, whether the text parsed, the value to be saved, and the lower and upper
// bound. Unparsed input reports the value that will be stored. The bounds are inclusive: 399 is
// out of range, while 400 and 4000 are not. The Left and Top rows, with bounds 0 and 0, get no
// range note even at -32000 or INT_MAX.
TEST(WindowPlacement, FieldNotes) {
  struct Case {
    FieldReading field;
    FieldNote note;
    const char* text;
  };
  using F = FieldKind;
  const Case cases[] = {
      {{F::Height, false, 200, 200, 4000},
       FieldNote::Unreadable,
       "Wysokość zostanie zapisana jako 200."},
      {{F::Width, false, 400, 400, 4000},
       FieldNote::Unreadable,
       "Szerokość zostanie zapisana jako 400."},
      {{F::Left, false, 0, 0, 0},
       FieldNote::Unreadable,
       "Odległość od lewej zostanie zapisana jako 0."},
      {{F::Top, false, 0, 0, 0},
       FieldNote::Unreadable,
       "Odległość od góry zostanie zapisana jako 0."},
      {{F::Width, true, 5000, 400, 4000},
       FieldNote::OutOfRange,
       "Szerokość zostanie zapisana jako 5000, poza zakresem 400–4000."},
      {{F::Height, true, 199, 200, 4000},
       FieldNote::OutOfRange,
       "Wysokość zostanie zapisana jako 199, poza zakresem 200–4000."},
      {{F::Width, true, 399, 400, 4000},
       FieldNote::OutOfRange,
       "Szerokość zostanie zapisana jako 399, poza zakresem 400–4000."},
      {{F::Width, true, 400, 400, 4000}, FieldNote::None, ""},
      {{F::Width, true, 4000, 400, 4000}, FieldNote::None, ""},
      {{F::Left, true, -32000, 0, 0}, FieldNote::None, ""},
      {{F::Top, true, INT_MAX, 0, 0}, FieldNote::None, ""},
  };
  for (const Case& c : cases) {
    // The expected text is streamed into the failure message so a wrong enum value shows which row
    // it came from.
    EXPECT_EQ(FieldNoteFor(c.field), c.note) << c.text;
    // The text depends on both the reading and the note, so the expected note is passed in rather
    // than recomputed.
    EXPECT_EQ(FieldNoteText(c.field, c.note), c.text);
  }
}

}  // namespace
