// One screen's part of the placing overlay: a dimmed, borderless window over the whole
// screen that shows the screen's number and resolution, and the companion's window at its
// real place and size with handles and its numbers. It turns the user's presses, drags and
// keys into desktop pixels and hands them on; it changes nothing itself.
#ifndef OKNO_EDITOR_PLACING_PLACING_OVERLAY_H
#define OKNO_EDITOR_PLACING_PLACING_OVERLAY_H

#include <QPixmap>
#include <QWidget>
#include <cstdint>
#include <string>
#include <vector>

#include "editor/placing/placing_rules.h"
#include "editor/preview/desktop_geometry.h"

class QScreen;

// What every overlay shows, in desktop pixels.
struct PlacingScene {
  std::vector<ScreenInfo> Screens;
  DesktopRect Window;        // the normal (restored) rectangle
  int MaximizedScreen = -1;  // the screen a maximized window fills; -1 when not maximized
  std::string Numbers;       // the window's numbers as the fields will show them
  std::string Note;          // a line under the help, empty for none
};

class PlacingOverlay : public QWidget {
  Q_OBJECT
 public:
  // The overlay of screen Index of the scene, shown on Screen (the same screen as Qt
  // lists it).
  PlacingOverlay(int Index, QScreen* Screen);

  // Covers the screen and takes the keyboard focus when Focus says so.
  void ShowOver(bool Focus);
  // Shows Scene from now on.
  void SetScene(const PlacingScene& Scene);

  const PlacingScene& Scene() const { return scene; }
  int Index() const { return index; }
  QScreen* Screen() const { return screen; }
  // The window's rectangle in this overlay's own pixels.
  QRectF WindowArea() const;
  // A point of this overlay in desktop pixels.
  std::pair<std::int64_t, std::int64_t> ToDesktop(const QPointF& P) const;
  // The same for a point of a drag that may have left this overlay's screen: beyond it, the
  // screen under Global (Qt's global position) maps it with its own scale.
  std::pair<std::int64_t, std::int64_t> ToDesktop(const QPointF& P, const QPointF& Global) const;
  // How near an edge, in desktop pixels, a press takes that edge.
  std::int64_t GripMargin() const;

 signals:
  // The left button went down at (X, Y) in desktop pixels, holding G of the window.
  void Pressed(Grip G, std::int64_t X, std::int64_t Y);
  // The mouse moved to (X, Y) with the left button down; Free when Shift turns snapping off.
  void Dragged(std::int64_t X, std::int64_t Y, bool Free);
  void Released();
  void ArrowPressed(Arrow Key, bool Shift, bool Ctrl);
  // Enter or a double-click.
  void Accepted();
  // Escape or the right button.
  void Cancelled();

 protected:
  void paintEvent(QPaintEvent* Event) override;
  void mousePressEvent(QMouseEvent* Event) override;
  void mouseMoveEvent(QMouseEvent* Event) override;
  void mouseReleaseEvent(QMouseEvent* Event) override;
  void mouseDoubleClickEvent(QMouseEvent* Event) override;
  void keyPressEvent(QKeyEvent* Event) override;

 private:
  QRectF ToLocal(const DesktopRect& R) const;
  // Desktop pixels per pixel of this overlay.
  double Scale() const;
  void PaintIdentity(QPainter& P);
  void PaintWindow(QPainter& P);

  int index;
  QScreen* screen;
  PlacingScene scene;
  QPixmap desktop;  // what the screen showed before the overlay, drawn dimmed
  bool dragging = false;
};

// The cursor that shows what a press on G does.
Qt::CursorShape GripCursor(Grip G);

#endif  // OKNO_EDITOR_PLACING_PLACING_OVERLAY_H
