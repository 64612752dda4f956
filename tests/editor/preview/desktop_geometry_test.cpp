// Screens converted to desktop pixels and back.
#include <gtest/gtest.h>

#include <ostream>

#include "editor/preview/desktop_geometry.h"
#include "screen_layouts.h"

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

}  // namespace
