/*
 * Offsets a desktop rectangle by a scene screen's top-left corner; the size stays the same.
 */
#include "editor/placing/placing_scene.h"

QRectF ToScreenLocal(const PlacingScene& Scene, int Index, const DesktopRect& R) {
  if (Index >= static_cast<int>(Scene.Screens.size())) return {};
  const DesktopRect& own = Scene.Screens[Index].Geometry;
  return QRectF(R.Left - own.Left, R.Top - own.Top, R.Width, R.Height);
}
