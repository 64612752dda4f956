// The rules of taking the companion's window: its class name, its outer frame, the values
// it gives the fields, and which window a click picks.
#include "editor/grab/grab_rules.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using namespace std::string_literals;

// Each WmClass holds names separated by zero bytes, so the literals take the s suffix; without it
// the string would end at its first zero. The cases expect a match when any one name equals
// tarnel_fb.exe in any case, even a last name with no closing zero. A longer or shorter name, a
// prefix such as x, or the name split by a zero does not match.
TEST(CompanionClass, EitherNameInAnyCaseAndNothingElse) {
  struct Case {
    std::string WmClass;
    bool Companion;
  } cases[] = {
      {"tarnel_fb.exe\0tarnel_fb.exe\0"s, true},  // as Wine names it
      {"tarnel_fb.exe\0Wine\0"s, true},           // older Wine: the class is "Wine"
      {"TARNEL_FB.EXE\0Tarnel_Fb.Exe\0"s, true},
      {"okno\0tarnel_fb.exe"s, true},  // the last name without its zero byte
      {"tarnel_fb.exe"s, true},
      {""s, false},
      {"\0\0"s, false},
      {"tarnel_fb\0tarnel_fb\0"s, false},
      {"tarnel_fb.exe.so\0Wine\0"s, false},
      {"xtarnel_fb.exe\0\0"s, false},
      {"tarnel_fb.ex\0e\0"s, false},
  };
  for (const Case& c : cases) {
    // The message prints the zero bytes as they are, so a failing case may show its names run
    // together.
    EXPECT_EQ(IsCompanionClass(c.WmClass), c.Companion) << c.WmClass;
  }
}

// Four values are read as Left, Right, Top, Bottom in that order: {1, 2, 23, 4} gives Top 23. Any
// other count gives a frame of all zeros, and the sum checks the four fields at once.
TEST(FrameExtents, ExactlyFourValuesElseNone) {
  const FrameExtents e = FrameExtentsFrom({1, 2, 23, 4});
  EXPECT_EQ(e.Left, 1);
  EXPECT_EQ(e.Right, 2);
  EXPECT_EQ(e.Top, 23);
  EXPECT_EQ(e.Bottom, 4);
  for (const auto& values : {std::vector<std::uint32_t>{}, {1, 2, 3}, {1, 2, 3, 4, 5}}) {
    const FrameExtents none = FrameExtentsFrom(values);
    EXPECT_EQ(none.Left + none.Right + none.Top + none.Bottom, 0) << values.size();
  }
}

// The found window's outer frame is its client rectangle grown by the frame and moved by minus
// Origin. For example, 104 - 4 = 100 and 73 - 23 = 50, with a size of 800 + 4 + 4 = 808 by 600 +
// 23 + 4 = 627. On a second screen, 1924 - 4 - 1920 = 0. When maximized, the fields' place and
// size stay as they are.
TEST(TakenWindow, OuterFrameInCompanionCoordinatesOrFieldsWhenMaximized) {
  // The fields say Minimized, yet every unmaximized case expects Normal, so the state comes from
  // the found window.
  const CompanionWindow fields{-20, 40, 1150, 900, CompanionState::Minimized};
  struct Case {
    const char* What;
    FoundWindow Window;
    std::pair<std::int64_t, std::int64_t> Origin;
    CompanionWindow Taken;
  } cases[] = {
      {"no frame, the primary screen at the root's corner",
       {1, 1, {100, 50, 800, 600}, {}, false},
       {0, 0},
       {100, 50, 800, 600, CompanionState::Normal}},
      {"the window manager's frame is part of the window",
       {1, 2, {104, 73, 800, 600}, {4, 4, 23, 4}, false},
       {0, 0},
       {100, 50, 808, 627, CompanionState::Normal}},
      {"the primary screen to the right of another one",
       {1, 2, {1924, 23, 800, 600}, {4, 4, 23, 4}, false},
       {1920, 0},
       {0, 0, 808, 627, CompanionState::Normal}},
      {"a window on a screen left of the primary one",
       {1, 1, {100, 200, 640, 480}, {}, false},
       {1280, 100},
       {-1180, 100, 640, 480, CompanionState::Normal}},
      {"a frame reaching past the root's corner",
       {1, 2, {2, 10, 500, 300}, {4, 4, 23, 4}, false},
       {0, 0},
       {-2, -13, 508, 327, CompanionState::Normal}},
      {"maximized: the fields' size and place are kept for the restore",
       {1, 2, {0, 23, 1920, 1057}, {0, 0, 23, 0}, true},
       {0, 0},
       {-20, 40, 1150, 900, CompanionState::Maximized}},
  };
  for (const Case& c : cases) {
    const CompanionWindow t = TakenWindow(c.Window, c.Origin, fields);
    EXPECT_EQ(t.Left, c.Taken.Left) << c.What;
    EXPECT_EQ(t.Top, c.Taken.Top) << c.What;
    EXPECT_EQ(t.Width, c.Taken.Width) << c.What;
    EXPECT_EQ(t.Height, c.Taken.Height) << c.What;
    EXPECT_EQ(t.State, c.Taken.State) << c.What;
  }
}

// Each FoundWindow starts with its client id and then its frame id. A click on either one picks
// that window's index. The third window has the same id for both. An id in no entry, and 0, pick
// nothing.
TEST(PickedWindow, TheClientOrItsFrameUnderTheClick) {
  // Two framed windows and one without a frame.
  const std::vector<FoundWindow> windows{
      {0x101, 0x500, {}, {}, false}, {0x201, 0x600, {}, {}, false}, {0x301, 0x301, {}, {}, false}};
  struct Case {
    std::uint32_t Clicked;
    std::optional<std::size_t> Picked;
  } cases[] = {
      {0x500, 0},
      {0x600, 1},
      {0x301, 2},
      {0x201, 1},             // a client without its frame
      {0x700, std::nullopt},  // another program's window
      {0, std::nullopt},      // the bare desktop
  };
  for (const Case& c : cases) EXPECT_EQ(PickedWindow(windows, c.Clicked), c.Picked) << c.Clicked;
  // An empty list picks nothing, whatever was clicked.
  EXPECT_EQ(PickedWindow({}, 0x500), std::nullopt);
}

}  // namespace
