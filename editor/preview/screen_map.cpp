#include "editor/preview/screen_map.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <algorithm>
#include <cmath>

#include "editor/preview/preview_texts.h"

namespace {

constexpr double MapMargin = 2;
// Room on the right for the two-line caption that names the landing screen.
constexpr int CaptionWidth = 112;

QRectF ToQt(const MapRect& R) { return QRectF(R.X, R.Y, R.Width, R.Height); }

// The colour of the companion's window on the map and on the desktop.
const QColor WindowColour(0xd0, 0x40, 0x10);

// A small triangle on the map's edge pointing the way to a window beyond it.
QPolygonF Pointer(const QRectF& Area, int DirX, int DirY) {
  const QPointF tip(DirX < 0 ? Area.left() : (DirX > 0 ? Area.right() : Area.center().x()),
                    DirY < 0 ? Area.top() : (DirY > 0 ? Area.bottom() : Area.center().y()));
  QPointF dir(DirX, DirY);
  const double len = std::hypot(dir.x(), dir.y());
  dir /= len;
  const QPointF side(-dir.y(), dir.x());
  const double size = 7;
  const QPointF base = tip - dir * size;
  return QPolygonF({tip, base + side * size * 0.6, base - side * size * 0.6});
}

}  // namespace

ScreenMap::ScreenMap(QWidget* Parent) : QWidget(Parent) {
  setFocusPolicy(Qt::NoFocus);
  setMouseTracking(true);
  setAccessibleName(MapAccessibleName);
}

QSize ScreenMap::sizeHint() const { return QSize(240, 38); }

void ScreenMap::SetPlacement(const std::vector<ScreenInfo>& Screens,
                             const CompanionWindow& Window) {
  screens = Screens;
  window = Window;
  caption = QString::fromStdString(LandingCaption(screens, window));
  Relayout();
  const QString description = QString::fromStdString(LandingDescription(screens, window));
  if (accessibleDescription() != description) {
    setAccessibleDescription(description);
    setToolTip(description);
  }
  update();
}

void ScreenMap::resizeEvent(QResizeEvent* Event) {
  QWidget::resizeEvent(Event);
  Relayout();
}

int ScreenMap::DrawingWidth() const { return std::max(0, width() - CaptionWidth); }

void ScreenMap::Relayout() {
  drawing = DrawMap(screens, window, DrawingWidth(), height(), MapMargin);
}

void ScreenMap::paintEvent(QPaintEvent*) {
  // Whole pixels and the window's own font only: the map is painted with the first frame,
  // and a second font or antialiased shapes would load and rasterize more for it.
  QPainter p(this);
  const QPalette& pal = palette();
  const int line = fontMetrics().height();

  for (const MapScreen& s : drawing.Screens) {
    const QRect r = ToQt(s.Rect).toRect();
    p.setPen(pal.color(QPalette::Dark));
    p.setBrush(s.Filled ? QColor(WindowColour.red(), WindowColour.green(), WindowColour.blue(), 90)
                        : pal.color(QPalette::Base));
    p.drawRect(r.adjusted(0, 0, -1, -1));
    if (s.Primary) {
      // A taskbar along the bottom marks the primary screen.
      const int bar = std::clamp(r.height() / 8, 2, 4);
      p.fillRect(QRect(r.left(), r.bottom() + 1 - bar, r.width(), bar), pal.color(QPalette::Dark));
    }
    if (r.width() >= line && r.height() >= line) {
      p.setPen(pal.color(QPalette::WindowText));
      p.drawText(r, Qt::AlignCenter, QString::number(s.Number));
    }
  }

  p.setBrush(Qt::NoBrush);
  if (drawing.WindowShown) {
    QRect r = ToQt(drawing.Window).toRect();
    // Never thinner than its frame, so that a small window still shows.
    r.setWidth(std::max(r.width(), 2));
    r.setHeight(std::max(r.height(), 2));
    QPen pen(WindowColour, 2, drawing.WindowClipped ? Qt::DashLine : Qt::SolidLine);
    pen.setJoinStyle(Qt::MiterJoin);
    p.setPen(pen);
    p.drawRect(QRectF(r).adjusted(1, 1, -1, -1));
  }
  if (drawing.OffMapX != 0 || drawing.OffMapY != 0) {
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(WindowColour);
    p.drawPolygon(Pointer(QRectF(0, 0, DrawingWidth(), height()).adjusted(1, 1, -1, -1),
                          drawing.OffMapX, drawing.OffMapY));
  }

  const QRect captionArea(DrawingWidth() + 6, 0, width() - DrawingWidth() - 6, height());
  const int top = (height() - 2 * line) / 2;
  p.setPen(pal.color(QPalette::WindowText));
  p.drawText(QRect(captionArea.left(), top, captionArea.width(), line), Qt::AlignLeft,
             MapCaptionHeading);
  // The screen's name in the window's colour, which ties it to the outline.
  p.setPen(WindowColour.darker(120));
  p.drawText(QRect(captionArea.left(), top + line, captionArea.width(), line), Qt::AlignLeft,
             fontMetrics().elidedText(caption, Qt::ElideRight, captionArea.width()));
}

namespace {

// Whether Pos lies on the window drawn on the map, or within a few pixels of it.
bool OnWindow(const MapDrawing& Drawing, const QPointF& Pos) {
  return Drawing.WindowShown && ToQt(Drawing.Window).adjusted(-3, -3, 3, 3).contains(Pos);
}

}  // namespace

void ScreenMap::mousePressEvent(QMouseEvent* Event) {
  if (Event->button() != Qt::LeftButton || !OnWindow(drawing, Event->position()) ||
      drawing.Scale <= 0) {
    QWidget::mousePressEvent(Event);
    return;
  }
  dragging = true;
  pressAt = Event->position();
  dragScale = drawing.Scale;
  startLeft = window.Left;
  startTop = window.Top;
  setCursor(Qt::ClosedHandCursor);
  // The map takes no focus; the keyboard is held only for Escape during the drag.
  grabKeyboard();
}

void ScreenMap::mouseMoveEvent(QMouseEvent* Event) {
  if (!dragging) {
    setCursor(OnWindow(drawing, Event->position()) ? Qt::OpenHandCursor : Qt::ArrowCursor);
    return;
  }
  const QPointF moved = (Event->position() - pressAt) / dragScale;
  emit WindowDragged(startLeft + std::llround(moved.x()), startTop + std::llround(moved.y()));
}

void ScreenMap::mouseReleaseEvent(QMouseEvent* Event) {
  if (Event->button() == Qt::LeftButton && dragging) EndDrag();
  QWidget::mouseReleaseEvent(Event);
}

void ScreenMap::keyPressEvent(QKeyEvent* Event) {
  if (dragging && Event->key() == Qt::Key_Escape) {
    EndDrag();
    emit WindowDragged(startLeft, startTop);
    return;
  }
  QWidget::keyPressEvent(Event);
}

void ScreenMap::EndDrag() {
  dragging = false;
  releaseKeyboard();
  setCursor(Qt::ArrowCursor);
}
