#include "editor/preview/window_outline.h"

#include <QGuiApplication>
#include <QPainter>
#include <QRasterWindow>

#include "editor/preview/desktop_geometry.h"
#include "editor/preview/preview_texts.h"
#include "editor/preview/window_outline_p.h"

bool OutlineWindowsOnAnyPlatform = false;

namespace {

DesktopRect ToDesktopRect(const QRect& R) { return {R.x(), R.y(), R.width(), R.height()}; }

}  // namespace

// One piece of the frame: a plain window, not a widget, so that it has no accessible
// interface and its backing store is only as large as the piece.
class WindowOutline::Piece : public QRasterWindow {
 public:
  Piece() {
    // A tooltip-type window: the window manager never gives it the focus or a frame.
    setFlags(Qt::ToolTip | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint |
             Qt::WindowDoesNotAcceptFocus | Qt::WindowTransparentForInput |
             Qt::X11BypassWindowManagerHint);
    setTitle(OutlineTitle);
  }

  // Covers Part of the frame around Area.
  void Place(const QRect& Part, const QRect& Area) {
    area = Area;
    setGeometry(Part);
    if (!isVisible()) show();
    update();
  }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    p.fillRect(QRect(QPoint(0, 0), size()), QColor(0xd0, 0x40, 0x10));
    // The dashed line runs round the whole area; each piece draws its own stretch of it.
    p.translate(area.topLeft() - position());
    p.setPen(QPen(Qt::white, 1, Qt::DashLine));
    p.drawRect(QRect(QPoint(0, 0), area.size()).adjusted(1, 1, -2, -2));
  }

 private:
  QRect area;
};

WindowOutline::WindowOutline() = default;
WindowOutline::~WindowOutline() = default;

bool WindowOutline::Supported() { return QGuiApplication::platformName() == "xcb"; }

void WindowOutline::ShowAround(const QRect& Area, const QRect& KeepClear) {
  shown = true;
  area = Area;
  pieces.clear();
  for (const DesktopRect& r : FramePieces(ToDesktopRect(Area), Border, ToDesktopRect(KeepClear)))
    pieces.push_back(QRect(int(r.Left), int(r.Top), int(r.Width), int(r.Height)));
  if (!Supported() && !OutlineWindowsOnAnyPlatform) return;
  windows.resize(pieces.size());
  for (size_t i = 0; i < pieces.size(); ++i) {
    if (!windows[i]) windows[i] = std::make_unique<Piece>();
    windows[i]->Place(pieces[i], area);
  }
}

void WindowOutline::Hide() {
  shown = false;
  pieces.clear();
  windows.clear();
}

std::vector<QWindow*> WindowOutline::Windows() const {
  std::vector<QWindow*> all;
  for (const auto& w : windows) all.push_back(w.get());
  return all;
}
