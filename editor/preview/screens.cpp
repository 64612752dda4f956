/*
 * Reads the screens from Qt and turns them into desktop pixels, from which the companion's
 * coordinates and origin are both derived. Each public call rebuilds the list, so it reflects the
 * screens as they are at that moment. DesktopRectOf converts one window's Qt geometry on a given
 * screen the same way.
 */
#include "editor/preview/screens.h"

#include <QGuiApplication>
#include <QScreen>

#include "editor/preview/device_pixels.h"

namespace {

// The screens in desktop pixels, as the system places them.
std::vector<ScreenInfo> ScreensInDesktopPixels() {
  std::vector<ReportedScreen> screens;
  const QScreen* primary = QGuiApplication::primaryScreen();
  const auto all = QGuiApplication::screens();
  for (const QScreen* s : all) {
    const QRect g = s->geometry();
    const QRect a = s->availableGeometry();
    // Geometry comes first, then the available geometry; the primary flag compares against
    // primaryScreen by pointer.
    screens.push_back({g.x(), g.y(), g.width(), g.height(), s->devicePixelRatio(), s == primary,
                       a.x(), a.y(), a.width(), a.height()});
  }
  return ScreensInDevicePixels(screens);
}

}  // namespace

std::vector<ScreenInfo> CurrentScreens() {
  return InCompanionCoordinates(ScreensInDesktopPixels());
}

std::pair<std::int64_t, std::int64_t> CompanionOrigin() {
  return PrimaryOrigin(ScreensInDesktopPixels());
}

DesktopRect DesktopRectOf(const QScreen* Screen, const QRect& Geometry) {
  const QPoint o = Screen->geometry().topLeft();
  const double r = Screen->devicePixelRatio();
  // Only the offset from the screen's corner is scaled; the corner itself is added unchanged.
  const std::int64_t left = o.x() + ToDevicePixels(Geometry.x() - o.x(), r);
  const std::int64_t top = o.y() + ToDevicePixels(Geometry.y() - o.y(), r);
  const std::int64_t right = o.x() + ToDevicePixels(Geometry.x() + Geometry.width() - o.x(), r);
  const std::int64_t bottom = o.y() + ToDevicePixels(Geometry.y() + Geometry.height() - o.y(), r);
  // The size comes from the converted edges, so a window's width and height match its edges
  // exactly.
  return {left, top, right - left, bottom - top};
}
