#include "editor/preview/screen_map.h"

#include <QEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <algorithm>
#include <cmath>

#include "editor/preview/edge_snap.h"
#include "editor/preview/preview_texts.h"

namespace {

constexpr double MapMargin = 2;
// Room on the right for the two-line caption that names the landing screen, unless its
// text needs more; and the gap between the map and the caption.
constexpr int CaptionWidth = 112;
constexpr int CaptionGap = 6;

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

QStringList ScreenMap::CaptionLines() const { return {MapCaptionHeading, caption}; }

QRect ScreenMap::CaptionArea() const {
  const int left = drawingWidth + CaptionGap;
  return QRect(left, 0, width() - left, height());
}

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

void ScreenMap::changeEvent(QEvent* Event) {
  QWidget::changeEvent(Event);
  if (Event->type() == QEvent::FontChange) Relayout();
}

int ScreenMap::NeededDrawingWidth() const {
  const QFontMetrics fm = fontMetrics();
  int text = 0;
  for (const QString& line : CaptionLines()) text = std::max(text, fm.horizontalAdvance(line));
  return std::max(0, width() - std::max(CaptionWidth, text + 1 + CaptionGap));
}

QString ScreenMap::NumbersText(const MapScreen& Screen) {
  // Cloned screens carry all their numbers, as the system's display settings show them.
  QStringList numbers;
  for (int n : Screen.Numbers) numbers << QString::number(n);
  return numbers.join(u'|');
}

bool ScreenMap::ShowsNumbers(const MapScreen& Screen) const {
  const QRect label = ToQt(Screen.Label).toRect();
  const int line = fontMetrics().height();
  return label.width() >= std::max(line, fontMetrics().horizontalAdvance(NumbersText(Screen))) &&
         label.height() >= line;
}

int ScreenMap::NumberSize() const { return fontMetrics().height(); }

void ScreenMap::Relayout() {
  drawingWidth = NeededDrawingWidth();
  drawing = DrawMap(screens, window, drawingWidth, height(), MapMargin, NumberSize());
}

void ScreenMap::paintEvent(QPaintEvent*) {
  // Whole pixels and the window's own font only: the map is painted with the first frame,
  // and a second font or antialiased shapes would load and rasterize more for it.
  QPainter p(this);
  const QPalette& pal = palette();
  const int line = fontMetrics().height();
  p.setClipRect(QRect(0, 0, drawingWidth, height()));

  // Layer by layer, so that screens that overlap all stay visible: the fills, the
  // maximized window's fill, then every frame, taskbar and number on top of them.
  p.setPen(Qt::NoPen);
  p.setBrush(pal.color(QPalette::Base));
  for (const MapScreen& s : drawing.Screens) {
    if (!s.Filled) p.drawRect(ToQt(s.Rect).toRect().adjusted(0, 0, -1, -1));
  }
  p.setBrush(QColor(WindowColour.red(), WindowColour.green(), WindowColour.blue(), 90));
  for (const MapScreen& s : drawing.Screens) {
    if (s.Filled) p.drawRect(ToQt(s.Rect).toRect().adjusted(0, 0, -1, -1));
  }
  p.setBrush(Qt::NoBrush);
  p.setPen(pal.color(QPalette::Dark));
  for (const MapScreen& s : drawing.Screens)
    p.drawRect(ToQt(s.Rect).toRect().adjusted(0, 0, -1, -1));
  for (const MapScreen& s : drawing.Screens) {
    if (!s.Primary) continue;
    // A taskbar along the bottom marks the primary screen.
    const QRect r = ToQt(s.Rect).toRect();
    const int bar = std::clamp(r.height() / 8, 2, 4);
    p.fillRect(QRect(r.left(), r.bottom() + 1 - bar, r.width(), bar), pal.color(QPalette::Dark));
  }
  p.setPen(pal.color(QPalette::WindowText));
  for (const MapScreen& s : drawing.Screens) {
    if (ShowsNumbers(s)) p.drawText(ToQt(s.Label).toRect(), Qt::AlignCenter, NumbersText(s));
  }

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
    p.drawPolygon(Pointer(QRectF(0, 0, drawingWidth, height()).adjusted(1, 1, -1, -1),
                          drawing.OffMapX, drawing.OffMapY));
  }
  p.setClipping(false);

  const QRect captionArea = CaptionArea();
  const int top = (height() - 2 * line) / 2;
  p.setPen(pal.color(QPalette::WindowText));
  p.drawText(QRect(captionArea.left(), top, captionArea.width(), line), Qt::AlignLeft,
             MapCaptionHeading);
  // The screen's name in the window's colour, which ties it to the outline.
  p.setPen(WindowColour.darker(120));
  p.drawText(QRect(captionArea.left(), top + line, captionArea.width(), line), Qt::AlignLeft,
             caption);
}

namespace {

// Whether Pos lies on the window drawn on the map, or within a few pixels of it.
// How near, in map pixels, a dragged window's edge snaps to a screen's edge.
constexpr double SnapMapPixels = 3;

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
  DesktopRect r = NormalRect(window);
  r.Left = startLeft + std::llround(moved.x());
  r.Top = startTop + std::llround(moved.y());
  // Edges near a screen's edge go onto it (Shift: not), a few map pixels' worth.
  if (!(Event->modifiers() & Qt::ShiftModifier))
    r = SnapToScreenEdges(r, screens, std::llround(SnapMapPixels / dragScale));
  emit WindowDragged(r.Left, r.Top);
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
