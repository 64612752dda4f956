#include "editor/preview/window_outline.h"

#include <QGuiApplication>
#include <QPainter>
#include <QRegion>

#include "editor/preview/preview_texts.h"

WindowOutline::WindowOutline()
    : QWidget(nullptr, Qt::ToolTip | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint |
                           Qt::WindowDoesNotAcceptFocus | Qt::WindowTransparentForInput |
                           Qt::X11BypassWindowManagerHint) {
  // A tooltip-type window: the window manager never gives it the focus or a frame.
  setAttribute(Qt::WA_ShowWithoutActivating);
  setAttribute(Qt::WA_TransparentForMouseEvents);
  setFocusPolicy(Qt::NoFocus);
  setWindowTitle(OutlineTitle);
}

bool WindowOutline::Supported() {
  // The offscreen platform places windows too; it is what the tests run on.
  const QString platform = QGuiApplication::platformName();
  return platform == "xcb" || platform == "offscreen";
}

void WindowOutline::ShowAround(const QRect& Area) {
  setGeometry(Area);
  if (!isVisible()) show();
}

void WindowOutline::resizeEvent(QResizeEvent* Event) {
  QWidget::resizeEvent(Event);
  // Only the frame itself is part of the window, so it needs no compositor to be see-through.
  const QRect all = rect();
  setMask(QRegion(all).subtracted(QRegion(all.adjusted(Border, Border, -Border, -Border))));
}

void WindowOutline::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.fillRect(rect(), QColor(0xd0, 0x40, 0x10));
  p.setPen(QPen(Qt::white, 1, Qt::DashLine));
  p.drawRect(rect().adjusted(1, 1, -2, -2));
}
