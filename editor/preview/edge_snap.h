// Where a rectangle dragged on the screen map snaps: onto the screens' edges, so that a
// drag gives clean numbers.
#ifndef OKNO_EDITOR_PREVIEW_EDGE_SNAP_H
#define OKNO_EDITOR_PREVIEW_EDGE_SNAP_H

#include <cstdint>
#include <vector>

#include "editor/preview/desktop_geometry.h"

// R moved, along each axis apart, so that whichever of its two edges lies nearest to an
// edge of a screen or of a screen's work area, within Distance, lies on it; its size is
// kept.
DesktopRect SnapToScreenEdges(const DesktopRect& R, const std::vector<ScreenInfo>& Screens,
                              std::int64_t Distance);

#endif  // OKNO_EDITOR_PREVIEW_EDGE_SNAP_H
