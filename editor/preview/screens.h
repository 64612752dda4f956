// The desktop's screens as the preview sees them.
#ifndef OKNO_EDITOR_PREVIEW_SCREENS_H
#define OKNO_EDITOR_PREVIEW_SCREENS_H

#include <vector>

#include "editor/preview/desktop_geometry.h"

// The desktop's screens in desktop pixels, in the order Qt lists them.
std::vector<ScreenInfo> CurrentScreens();

#endif  // OKNO_EDITOR_PREVIEW_SCREENS_H
