// A thin frame drawn on the desktop around the place where the companion's window will
// open. Each side is a thin frameless window of its own, so that the frame never
// allocates the area it surrounds; while hidden it holds no window at all. Its windows let
// clicks through, never take the focus, stay out of the accessibility tree, and leave
// the editor's own window uncovered.
#ifndef OKNO_EDITOR_PREVIEW_WINDOW_OUTLINE_H
#define OKNO_EDITOR_PREVIEW_WINDOW_OUTLINE_H

#include <QRect>
#include <memory>
#include <vector>

#include "editor/preview/desktop_geometry.h"

class QScreen;
class QWindow;

class WindowOutline {
 public:
  WindowOutline();
  ~WindowOutline();
  WindowOutline(const WindowOutline&) = delete;
  WindowOutline& operator=(const WindowOutline&) = delete;

  // Whether the platform lets a program place its top-level windows where it wants and
  // shows them: X11 does; Wayland does not, and the offscreen platform shows nothing.
  static bool Supported();

  // Frames Area, given in desktop pixels (the X screen's device pixels) and lying on
  // Screen, leaving KeepClear (the editor's own window, with its frame, in desktop pixels)
  // uncovered. The frame's outer edge is Area's edge to the device pixel at any scale. The
  // frame's windows exist only where the platform is Supported(); elsewhere only the
  // pieces are worked out.
  void ShowAround(const DesktopRect& Area, const QScreen* Screen, const DesktopRect& KeepClear);

  // Hides the frame and releases its windows.
  void Hide();

  bool IsShown() const { return shown; }
  // The area last framed, and the pieces of its frame, in desktop pixels.
  QRect Area() const { return area; }
  const std::vector<QRect>& Pieces() const { return pieces; }
  // The windows that draw the pieces, one each; none while hidden.
  std::vector<QWindow*> Windows() const;

  // The frame's width in device-independent pixels; on the desktop, that width at the
  // screen's scale, rounded to whole device pixels.
  static constexpr int Border = 3;

 private:
  class Piece;

  bool shown = false;
  QRect area;
  std::vector<QRect> pieces;
  std::vector<std::unique_ptr<Piece>> windows;
};

#endif  // OKNO_EDITOR_PREVIEW_WINDOW_OUTLINE_H
