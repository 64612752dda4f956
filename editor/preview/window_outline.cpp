#include "editor/preview/window_outline.h"

#include <QGuiApplication>
#include <QPainter>
#include <QRasterWindow>
#include <QScreen>

#include <xcb/xcb.h>

#include <array>
#include <cstdint>

#include "editor/preview/device_pixels.h"
#include "editor/preview/preview_texts.h"
#include "editor/preview/window_outline_p.h"

bool OutlineWindowsOnAnyPlatform = false;

namespace {

const QColor FrameColour(0xd0, 0x40, 0x10);

QRect ToQRect(const DesktopRect& R) {
  return QRect(int(R.Left), int(R.Top), int(R.Width), int(R.Height));
}

// Puts W's X window exactly at Device, in the X screen's pixels. Qt's own placement rounds
// a window's position and size separately from device-independent pixels, which at a
// fractional scale can leave the window a pixel off or a pixel larger. The server also
// clears the window to the frame's colour, so that a device pixel the backing store does
// not reach still shows the frame.
void PlaceOnX11(QWindow* W, const QRect& Device) {
  auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
  if (QGuiApplication::platformName() != "xcb" || !x11 || !x11->connection()) return;
  xcb_connection_t* c = x11->connection();
  const auto window = static_cast<xcb_window_t>(W->winId());
  const std::uint32_t background = FrameColour.rgb() & 0xffffffu;
  xcb_change_window_attributes(c, window, XCB_CW_BACK_PIXEL, &background);
  const std::array<std::uint32_t, 4> geometry{
      static_cast<std::uint32_t>(Device.x()), static_cast<std::uint32_t>(Device.y()),
      static_cast<std::uint32_t>(Device.width()), static_cast<std::uint32_t>(Device.height())};
  xcb_configure_window(c, window,
                       XCB_CONFIG_WINDOW_X | XCB_CONFIG_WINDOW_Y | XCB_CONFIG_WINDOW_WIDTH |
                           XCB_CONFIG_WINDOW_HEIGHT,
                       geometry.data());
  xcb_flush(c);
}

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

  // Covers Part of the frame around Area, both in desktop pixels; Geometry is Part in
  // device-independent pixels, as Qt reports a window there.
  void Place(const QRect& Part, const QRect& Area, const QRect& Geometry) {
    part = Part;
    area = Area;
    setGeometry(Geometry);
    PlaceOnX11(this, Part);
    if (!isVisible()) show();
    update();
  }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    p.fillRect(QRect(QPoint(0, 0), size()), FrameColour);
    // The line is drawn in device pixels, so that it is one device pixel wide and keeps
    // its place next to the frame's outer edge.
    const qreal ratio = devicePixelRatio();
    p.scale(1 / ratio, 1 / ratio);
    // The dashed line runs round the whole area; each piece draws its own stretch of it.
    p.translate(area.topLeft() - part.topLeft());
    p.setPen(QPen(Qt::white, 1, Qt::DashLine));
    p.drawRect(QRect(QPoint(0, 0), area.size()).adjusted(1, 1, -2, -2));
  }

 private:
  QRect part;
  QRect area;
};

WindowOutline::WindowOutline() = default;
WindowOutline::~WindowOutline() = default;

bool WindowOutline::Supported() { return QGuiApplication::platformName() == "xcb"; }

void WindowOutline::ShowAround(const DesktopRect& Area, const QScreen* Screen,
                               const DesktopRect& KeepClear) {
  shown = true;
  area = ToQRect(Area);
  const double ratio = Screen->devicePixelRatio();
  const QPoint origin = Screen->geometry().topLeft();
  pieces.clear();
  for (const DesktopRect& r : FramePieces(Area, ToDevicePixels(Border, ratio), KeepClear))
    pieces.push_back(ToQRect(r));
  if (!Supported() && !OutlineWindowsOnAnyPlatform) return;
  windows.resize(pieces.size());
  for (size_t i = 0; i < pieces.size(); ++i) {
    if (!windows[i]) windows[i] = std::make_unique<Piece>();
    const DesktopRect geometry =
        ToDeviceIndependent({pieces[i].x(), pieces[i].y(), pieces[i].width(), pieces[i].height()},
                            origin.x(), origin.y(), ratio);
    windows[i]->Place(pieces[i], area, ToQRect(geometry));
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
