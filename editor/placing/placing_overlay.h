// One screen's part of the placing overlay: a dimmed, borderless window over the whole
// screen that shows the screen's number and resolution, and the companion's window at its
// real place and size with handles and its numbers. It turns the user's presses, drags and
// keys into desktop pixels and hands them on; it changes nothing itself.
#ifndef OKNO_EDITOR_PLACING_PLACING_OVERLAY_H
#define OKNO_EDITOR_PLACING_PLACING_OVERLAY_H

#include <QPixmap>
#include <QPointer>
#include <QWidget>
#include <cstdint>
#include <utility>
#include <vector>

#include "editor/placing/placing_rules.h"
#include "editor/placing/placing_scene.h"
#include "editor/preview/desktop_geometry.h"

class QScreen;

// The placings a key asks for: the window centred on a screen, fitted to its screen's
// work area, on the left or right half of it, maximized there (or back to normal), its
// top-left or bottom-right corner brought to that corner of the work area.
enum class QuickPlace { OnScreen, Fit, LeftHalf, RightHalf, Maximize, NearCorner, FarCorner };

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
  // Where the window's numbers were last drawn, in the screen's device pixels; empty on
  // an overlay that does not show them.
  QRectF NumbersBox() const { return numbersBox; }
  // Where the screen's number, its resolution and the help were last drawn, likewise.
  const std::vector<QRectF>& TextBoxes() const { return textBoxes; }

 signals:
  // The left button went down at (X, Y) in desktop pixels, holding G of the window.
  void Pressed(Grip G, std::int64_t X, std::int64_t Y);
  // The mouse moved to (X, Y) with the left button down; Free when Shift turns snapping off.
  void Dragged(std::int64_t X, std::int64_t Y, bool Free);
  void Released();
  void ArrowPressed(Arrow Key, bool Shift, bool Ctrl);
  // Enter or a double-click.
  void Accepted();
  // Escape, the right button, or the overlay closed (Alt+F4, the window manager).
  void Cancelled();
  // A key of a quick placing; Screen is the 0-based screen of OnScreen, -1 otherwise.
  void QuickPressed(QuickPlace Kind, int Screen);
  // The user typed the window's four numbers (W, then Enter).
  void Typed(const DesktopRect& Window);

 protected:
  void paintEvent(QPaintEvent* Event) override;
  void mousePressEvent(QMouseEvent* Event) override;
  void mouseMoveEvent(QMouseEvent* Event) override;
  void mouseReleaseEvent(QMouseEvent* Event) override;
  void mouseDoubleClickEvent(QMouseEvent* Event) override;
  void keyPressEvent(QKeyEvent* Event) override;
  void closeEvent(QCloseEvent* Event) override;

 private:
  // Device pixels per pixel of this overlay.
  double Ratio() const;
  // Opens the box in which the four numbers are typed.
  void EditNumbers();

  int index;
  QScreen* screen;
  PlacingScene scene;
  QPixmap desktop;  // what the screen showed before the overlay, drawn dimmed
  bool dragging = false;
  QRectF numbersBox;
  std::vector<QRectF> textBoxes;
  QPointer<QWidget> numbersEditor;
};

// The cursor that shows what a press on G does.
Qt::CursorShape GripCursor(Grip G);

#endif  // OKNO_EDITOR_PLACING_PLACING_OVERLAY_H
