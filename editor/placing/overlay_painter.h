// The painting of one screen's placing overlay: the desktop dimmed, the companion's window
// with its handles, the snap guides, the screen's number, resolution and the help, and the
// window's numbers beside it.
#ifndef OKNO_EDITOR_PLACING_OVERLAY_PAINTER_H
#define OKNO_EDITOR_PLACING_OVERLAY_PAINTER_H

#include <QFont>
#include <QPixmap>
#include <QRect>
#include <QRectF>
#include <vector>

#include "editor/placing/placing_scene.h"

class QPainter;

// The overlay a scene is painted on: screen Index of the scene, covered by a widget of
// Bounds (in its own pixels) at Ratio device pixels per pixel.
struct OverlaySurface {
  int Index = 0;
  QRect Bounds;
  double Ratio = 1;
  QPixmap Desktop;  // what the screen showed before the overlay; null when see-through
  QFont Font;       // the widget's font, which each text takes and resizes
};

// Where the painted texts lie, in the screen's device pixels.
struct OverlayTexts {
  QRectF Numbers;              // the window's numbers; empty where they are not shown
  std::vector<QRectF> Screen;  // the screen's number, its resolution and the help
};

// Paints Scene as the overlay of Surface shows it, over the whole of Bounds; returns where
// its texts went.
OverlayTexts PaintOverlay(QPainter& P, const OverlaySurface& Surface, const PlacingScene& Scene);

#endif  // OKNO_EDITOR_PLACING_OVERLAY_PAINTER_H
