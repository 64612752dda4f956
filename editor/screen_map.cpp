/*
 * Draws the preview's screen map. CurrentScreens reads the desktop from Qt. SetPlacement stores
 * the screens and window and derives the caption, the lost flag and the accessible description.
 * Relayout turns them into a MapDrawing through DrawMap whenever the placement or the widget's
 * size changes. paintEvent only reads that drawing and caption and computes no placement itself.
 * The widget's width is split into the drawing on the left and a fixed caption column on the
 * right.
 */
#include "editor/screen_map.h"

#include <QGuiApplication>
#include <QPainter>
#include <QPainterPath>
#include <QScreen>

namespace {

constexpr double MapMargin = 2;
// Room on the right for the two-line caption that names the landing screen.
constexpr int CaptionWidth = 112;

QRectF ToQt(const MapRect& R) { return QRectF(R.X, R.Y, R.Width, R.Height); }

// The colour of the companion's window on the map and on the desktop.
const QColor WindowColour(0xd0, 0x40, 0x10);

// A small triangle on the map's edge pointing the way to a window beyond it.
QPolygonF Pointer(const QRectF& Area, int DirX, int DirY) {
  // The tip sits on the edge the direction points to, in the edge's middle, or at a corner when
  // both directions are set.
  const QPointF tip(DirX < 0 ? Area.left() : (DirX > 0 ? Area.right() : Area.center().x()),
                    DirY < 0 ? Area.top() : (DirY > 0 ? Area.bottom() : Area.center().y()));
  QPointF dir(DirX, DirY);
  const double len = std::hypot(dir.x(), dir.y());
  // A diagonal becomes a unit vector (about 0.707, 0.707), so every pointer has the same size.
  dir /= len;
  const QPointF side(-dir.y(), dir.x());
  const double size = 7;
  const QPointF base = tip - dir * size;
  // With DirX 1 and DirY 0, the base is 7 pixels left of the tip and the two corners sit 4.2
  // pixels above and below it.
  return QPolygonF({tip, base + side * size * 0.6, base - side * size * 0.6});
}

}  // namespace

std::vector<ScreenInfo> CurrentScreens() {
  std::vector<ScreenInfo> screens;
  const QScreen* primary = QGuiApplication::primaryScreen();
  const auto all = QGuiApplication::screens();
  // The order follows QGuiApplication::screens, and each screen is flagged primary by pointer
  // comparison.
  for (const QScreen* s : all) {
    const QRect g = s->geometry();
    screens.push_back(
        {ScreenDesktopRect(g.x(), g.y(), g.width(), g.height(), s->devicePixelRatio()),
         s == primary});
  }
  return screens;
}

ScreenMap::ScreenMap(QWidget* Parent) : QWidget(Parent) {
  setFocusPolicy(Qt::NoFocus);
  setAccessibleName("Mapa ekranów");
}

QSize ScreenMap::sizeHint() const { return QSize(240, 38); }

void ScreenMap::SetPlacement(const std::vector<ScreenInfo>& Screens,
                             const CompanionWindow& Window) {
  screens = Screens;
  window = Window;
  caption = QString::fromStdString(LandingCaption(screens, window));
  // A window on no screen turns the caption's second line the window colour.
  lost = LandWindow(screens, window).Screen < 0;
  Relayout();
  const QString description = QString::fromStdString(LandingDescription(screens, window));
  // The description and tooltip are set only when the text changes, and both carry the same
  // sentence.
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

// Below CaptionWidth, the drawing area is 0 wide.
int ScreenMap::DrawingWidth() const { return std::max(0, width() - CaptionWidth); }

void ScreenMap::Relayout() {
  drawing = DrawMap(screens, window, DrawingWidth(), height(), MapMargin);
}

void ScreenMap::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  const QPalette& pal = palette();

  QFont numberFont = font();
  numberFont.setPixelSize(10);
  numberFont.setBold(true);
  p.setFont(numberFont);

  for (const MapScreen& s : drawing.Screens) {
    // Insetting by half a pixel puts the 1-pixel outline on pixel centres, so it stays crisp.
    const QRectF r = ToQt(s.Rect).adjusted(0.5, 0.5, -0.5, -0.5);
    p.setPen(QPen(pal.color(QPalette::Dark), 1));
    // A maximized window's screen is tinted with the window colour at alpha 90.
    p.setBrush(s.Filled ? QColor(WindowColour.red(), WindowColour.green(), WindowColour.blue(), 90)
                        : pal.color(QPalette::Base));
    p.drawRect(r);
    if (s.Primary) {
      // A taskbar along the bottom marks the primary screen.
      const double bar = std::max(2.0, std::min(4.0, r.height() / 8));
      p.fillRect(QRectF(r.left(), r.bottom() - bar, r.width(), bar), pal.color(QPalette::Dark));
    }
    // Numbers are drawn only on screens at least 9 pixels each way.
    if (r.width() >= 9 && r.height() >= 9) {
      p.setPen(pal.color(QPalette::WindowText));
      p.drawText(r, Qt::AlignCenter, QString::number(s.Number));
    }
  }

  p.setBrush(Qt::NoBrush);
  if (drawing.WindowShown) {
    QRectF r = ToQt(drawing.Window);
    // Never thinner than a line, so that a small window still shows.
    if (r.width() < 2) r.setWidth(2);
    if (r.height() < 2) r.setHeight(2);
    // A dashed line shows that part of the window lies beyond the map.
    p.setPen(QPen(WindowColour, 2, drawing.WindowClipped ? Qt::DashLine : Qt::SolidLine));
    p.drawRect(r.adjusted(1, 1, -1, -1));
  }
  if (drawing.OffMapX != 0 || drawing.OffMapY != 0) {
    p.setPen(Qt::NoPen);
    p.setBrush(WindowColour);
    // The pointer sits on the drawing area's edge, inset by 1, never over the caption.
    p.drawPolygon(Pointer(QRectF(0, 0, DrawingWidth(), height()).adjusted(1, 1, -1, -1),
                          drawing.OffMapX, drawing.OffMapY));
  }

  const QRect captionArea(DrawingWidth() + 6, 0, width() - DrawingWidth() - 6, height());
  QFont captionFont = font();
  p.setFont(captionFont);
  p.setPen(pal.color(QPalette::WindowText));
  const int line = QFontMetrics(captionFont).height();
  // The caption's two lines are centred vertically together; the second is bold and elided to the
  // column's width.
  const int top = (height() - 2 * line) / 2;
  p.drawText(QRect(captionArea.left(), top, captionArea.width(), line), Qt::AlignLeft,
             "Okno Tarnel FB:");
  captionFont.setBold(true);
  p.setFont(captionFont);
  p.setPen(lost ? WindowColour : pal.color(QPalette::WindowText));
  p.drawText(QRect(captionArea.left(), top + line, captionArea.width(), line), Qt::AlignLeft,
             QFontMetrics(captionFont).elidedText(caption, Qt::ElideRight, captionArea.width()));
}
