// The desktop's screens as the preview sees them, and where a window given in Qt's
// device-independent pixels lies in desktop pixels.
#ifndef OKNO_EDITOR_PREVIEW_SCREENS_H
#define OKNO_EDITOR_PREVIEW_SCREENS_H

#include <QRect>
#include <cstdint>
#include <utility>
#include <vector>

#include "editor/preview/desktop_geometry.h"

class QScreen;

// The desktop's screens in the companion's coordinates (desktop pixels, shifted so that
// the primary screen's top-left corner is 0, 0), in the order Qt lists them.
std::vector<ScreenInfo> CurrentScreens();

// The primary screen's top-left corner in desktop pixels: the companion's 0, 0.
std::pair<std::int64_t, std::int64_t> CompanionOrigin();

// The rectangle in desktop pixels that Geometry, given in Qt's device-independent pixels
// on Screen, stands for: each edge converted by ToDevicePixels from the screen's corner.
DesktopRect DesktopRectOf(const QScreen* Screen, const QRect& Geometry);

#endif  // OKNO_EDITOR_PREVIEW_SCREENS_H
