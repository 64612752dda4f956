// Screens converted to desktop pixels and back.
#include <gtest/gtest.h>

#include <ostream>

#include "editor/preview/desktop_geometry.h"
#include "support/screen_layouts.h"

std::ostream& operator<<(std::ostream& out, const DesktopRect& r) {
  return out << r.Left << "," << r.Top << " " << r.Width << "x" << r.Height;
}

namespace {

TEST(DesktopGeometry, ScreensAreConvertedToDesktopPixelsThroughTheirPixelRatio) {
  EXPECT_EQ(kScaled[0].Geometry, (DesktopRect{0, 0, 1920, 1080}));
  EXPECT_EQ(kScaled[1].Geometry, (DesktopRect{1920, 0, 1920, 1080}));
  EXPECT_EQ(ScreenDesktopRect(-1280, 0, 853, 480, 1.5), (DesktopRect{-1280, 0, 1280, 720}));
  EXPECT_EQ(ScreenDesktopRect(0, 0, 1920, 1080, 1.0), (DesktopRect{0, 0, 1920, 1080}));

  // And back: a window covering 300,150 900x600 of the second scaled screen.
  EXPECT_EQ(ToDeviceIndependent({1920 + 300, 150, 900, 600}, 1920, 0, 1.5),
            (DesktopRect{1920 + 200, 100, 600, 400}));
  EXPECT_EQ(ToDeviceIndependent({-100, -50, 800, 600}, 0, 0, 1.0),
            (DesktopRect{-100, -50, 800, 600}));
}

TEST(DesktopGeometry, TheCompanionsOriginIsThePrimaryScreensTopLeftCorner) {
  const Screens companion = InCompanionCoordinates(kPrimaryRightOnDesktop);
  ASSERT_EQ(companion.size(), 2u);
  EXPECT_EQ(companion[0].Geometry, (DesktopRect{-1280, 56, 1280, 1024}));
  EXPECT_EQ(companion[1].Geometry, (DesktopRect{0, 0, 1920, 1080}));
  EXPECT_TRUE(companion[1].Primary);
  EXPECT_EQ(PrimaryOrigin(kPrimaryRightOnDesktop),
            (std::pair<std::int64_t, std::int64_t>{1280, 0}));

  // The primary at the origin: nothing changes.
  for (const Screens* layout : {&kOne, &kSideBySide, &kNegativeOrigin, &kScaled}) {
    const Screens same = InCompanionCoordinates(*layout);
    for (size_t i = 0; i < same.size(); ++i) EXPECT_EQ(same[i].Geometry, (*layout)[i].Geometry);
  }
  // No screen marked primary: the first one is the origin.
  EXPECT_EQ(
      InCompanionCoordinates({{{-100, 20, 50, 50}, false}, {{0, 0, 10, 10}, false}})[1].Geometry,
      (DesktopRect{100, -20, 10, 10}));
  EXPECT_TRUE(InCompanionCoordinates({}).empty());
}

TEST(DesktopGeometry, Subtracted) {
  using Rects = std::vector<DesktopRect>;
  const DesktopRect a{0, 0, 100, 50};
  EXPECT_EQ(Subtracted(a, {200, 0, 10, 10}), Rects{a});
  EXPECT_EQ(Subtracted(a, {-10, -10, 200, 200}), Rects{});
  // A hole in the middle: above, below, left, right.
  EXPECT_EQ(Subtracted(a, {10, 10, 20, 20}),
            (Rects{{0, 0, 100, 10}, {0, 30, 100, 20}, {0, 10, 10, 20}, {30, 10, 70, 20}}));
  // Across the right end.
  EXPECT_EQ(Subtracted(a, {90, -5, 50, 100}), (Rects{{0, 0, 90, 50}}));
  EXPECT_EQ(Subtracted({}, {0, 0, 1, 1}), Rects{});
}

TEST(DesktopGeometry, FramePiecesLeaveTheKeptAreaClear) {
  using Rects = std::vector<DesktopRect>;
  const DesktopRect area{100, 100, 900, 700};
  const Rects frame = {
      {100, 100, 900, 3}, {100, 797, 900, 3}, {100, 103, 3, 694}, {997, 103, 3, 694}};
  EXPECT_EQ(FramePieces(area, 3, {}), frame);
  EXPECT_EQ(FramePieces(area, 3, {2000, 0, 500, 300}), frame);
  // The editor over the top-left corner: the top side starts right of it, the left side
  // below it, and no piece meets it.
  const DesktopRect editor{50, 50, 300, 200};
  const Rects pieces = FramePieces(area, 3, editor);
  EXPECT_EQ(
      pieces,
      (Rects{{350, 100, 650, 3}, {100, 797, 900, 3}, {100, 250, 3, 547}, {997, 103, 3, 694}}));
  // The editor inside the area, across its bottom side: that side in two.
  EXPECT_EQ(FramePieces(area, 3, {400, 700, 200, 200}), (Rects{{100, 100, 900, 3},
                                                               {100, 797, 300, 3},
                                                               {600, 797, 400, 3},
                                                               {100, 103, 3, 694},
                                                               {997, 103, 3, 694}}));
  // The editor covers it all; a window too small for a hole is one piece.
  EXPECT_EQ(FramePieces(area, 3, {0, 0, 2000, 2000}), Rects{});
  EXPECT_EQ(FramePieces({0, 0, 5, 40}, 3, {}), (Rects{{0, 0, 5, 40}}));
  // Together the pieces never cover more than the frame's own pixels.
  std::int64_t covered = 0;
  for (const DesktopRect& r : FramePieces({0, 0, 4000, 4000}, 3, {})) covered += r.Width * r.Height;
  EXPECT_EQ(covered, 2 * 4000 * 3 + 2 * 3994 * 3);
}

}  // namespace
