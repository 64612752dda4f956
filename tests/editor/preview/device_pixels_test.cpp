// Qt's device-independent pixels and the desktop's device pixels at the scales desktops
// use: screens read back to their true sides, mouse positions back to the pixel under
// them, and the rounding Qt applies itself.
#include <gtest/gtest.h>

#include "editor/preview/desktop_geometry.h"
#include "editor/preview/device_pixels.h"

namespace {

const double kRatios[] = {1.0, 1.25, 1.5, 1.75, 2.0};

TEST(DevicePixels, ScreenSidesAreReadBackToTheirDevicePixels) {
  // Qt reports a side divided by the ratio and rounded; every mode's sides come back.
  const std::int64_t sides[] = {640,  720,  768,  800,  900,  1024, 1050, 1080, 1200, 1280,
                                1366, 1440, 1600, 1680, 1920, 2160, 2560, 3440, 3840};
  for (const double r : kRatios) {
    for (const std::int64_t side : sides) {
      const std::int64_t reported = ToIndependentPixels(side, r);
      EXPECT_EQ(ScreenSideInDevicePixels(reported, r, 0), side) << side << " at " << r;
    }
  }
}

TEST(DevicePixels, AScreenEndingWhereAnotherBeginsKeepsAnOddSide) {
  struct Case {
    std::int64_t reported;
    double ratio;
    std::int64_t start;
    std::vector<std::int64_t> edges;
    std::int64_t side;
  };
  const Case cases[] = {
      {853, 1.5, 0, {0, 1279}, 1279},       // a monitor made 1279 wide, its neighbour after it
      {853, 1.5, 0, {0, 1280}, 1280},       //
      {853, 1.5, -1279, {-1279, 0}, 1279},  // left of the primary
      {683, 1.5, 0, {0}, 1024},             // alone: the even side
      {577, 1.75, 0, {}, 1010},             // 1009 and 1010 both give 577
  };
  for (const Case& c : cases) {
    EXPECT_EQ(ScreenSideInDevicePixels(c.reported, c.ratio, c.start, c.edges), c.side)
        << c.reported << " at " << c.ratio;
  }
}

TEST(DevicePixels, APointQtReportsIsThePixelUnderIt) {
  // Qt hands a mouse position on as device pixels divided by the ratio.
  for (const double r : kRatios) {
    for (std::int64_t d = -4000; d <= 4000; ++d) {
      ASSERT_EQ(ToDevicePixels(static_cast<double>(d) / r, r), d) << d << " at " << r;
    }
  }
}

TEST(DevicePixels, HalvesRoundUpAsQtRounds) {
  EXPECT_EQ(ToDevicePixels(683, 1.5), 1025);  // 1024.5
  EXPECT_EQ(ToDevicePixels(-1, 1.5), -1);     // -1.5
  EXPECT_EQ(ToIndependentPixels(1024, 1.5), 683);
  EXPECT_EQ(ToIndependentPixels(1025, 1.5), 683);
  EXPECT_EQ(ToIndependentPixels(5, 2.0), 3);
  EXPECT_EQ(ToDevicePixels(10, 0), 10);  // no ratio known: 1
}

TEST(DevicePixels, ScreensSideBySideAtFractionalScales) {
  // Two 1280x1024 screens side by side, the way Qt reports them at each scale.
  for (const double r : kRatios) {
    const int w = static_cast<int>(ToIndependentPixels(1280, r));
    const int h = static_cast<int>(ToIndependentPixels(1024, r));
    const std::vector<ScreenInfo> screens =
        ScreensInDevicePixels({{0, 0, w, h, r, true}, {1280, 0, w, h, r, false}});
    ASSERT_EQ(screens.size(), 2u);
    EXPECT_EQ(screens[0].Geometry, (DesktopRect{0, 0, 1280, 1024})) << r;
    EXPECT_EQ(screens[1].Geometry, (DesktopRect{1280, 0, 1280, 1024})) << r;
    EXPECT_TRUE(screens[0].Primary);
  }
  // The work area: a 40-pixel panel at the bottom of a 1920x1080 screen at 1.5 (Qt reports
  // 1280x720, available 1280x693), and none on the second screen.
  const auto panel = ScreensInDevicePixels({{0, 0, 1280, 720, 1.5, true, 0, 0, 1280, 693},
                                            {1920, 0, 1280, 720, 1.5, false, 1920, 0, 1280, 720}});
  EXPECT_EQ(panel[0].WorkArea, (DesktopRect{0, 0, 1920, 1040}));
  EXPECT_EQ(panel[1].WorkArea, (DesktopRect{1920, 0, 1920, 1080}));
  // A 1279-wide screen beside another: its odd side is kept.
  const auto odd = ScreensInDevicePixels({{0, 0, 853, 683, 1.5, true}, {1279, 0, 853, 683, 1.5}});
  EXPECT_EQ(odd[0].Geometry, (DesktopRect{0, 0, 1279, 1024}));
}

}  // namespace
