#include "editor/placing/placing_overlay.h"

#include <QCloseEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QScreen>
#include <cmath>

#include "editor/placing/numbers_editor.h"
#include "editor/placing/placing_texts.h"
#include "editor/placing/taskbar_hints.h"
#include "editor/preview/device_pixels.h"

namespace {

// The colour of the companion's window, as on the screen map and the outline.
const QColor WindowColour(0xd0, 0x40, 0x10);
const QColor Dimming(0, 0, 0, 150);
// The line a snap holds the window to.
const QColor GuideColour(0x40, 0xd0, 0xff);
constexpr double HandleSize = 9;
// How near an edge, in the overlay's pixels, a press takes the edge instead of the window.
constexpr double GripPixels = 6;

QString Q(const std::string& Text) { return QString::fromStdString(Text); }

// Text with a dark rim, readable on any desktop behind the dimming.
void DrawOutlinedText(QPainter& P, const QRectF& Box, int Flags, const QString& Text,
                      const QColor& Fill) {
  QPainterPath path;
  const QFontMetricsF metrics(P.font());
  const QRectF bounds = metrics.boundingRect(Box, Flags, Text);
  path.addText(bounds.left(), bounds.top() + metrics.ascent(), P.font(), Text);
  P.save();
  P.setRenderHint(QPainter::Antialiasing);
  P.setPen(QPen(QColor(0, 0, 0, 200), 4, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
  P.drawPath(path);
  P.fillPath(path, Fill);
  P.restore();
}

}  // namespace

Qt::CursorShape GripCursor(Grip G) {
  switch (G) {
    case Grip::None:
      return Qt::ArrowCursor;
    case Grip::Move:
      return Qt::SizeAllCursor;
    case Grip::Left:
    case Grip::Right:
      return Qt::SizeHorCursor;
    case Grip::Top:
    case Grip::Bottom:
      return Qt::SizeVerCursor;
    case Grip::TopLeft:
    case Grip::BottomRight:
      return Qt::SizeFDiagCursor;
    case Grip::TopRight:
    case Grip::BottomLeft:
      return Qt::SizeBDiagCursor;
  }
  return Qt::ArrowCursor;
}

PlacingOverlay::PlacingOverlay(int Index, QScreen* Screen)
    : QWidget(nullptr, Qt::Window | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint),
      index(Index),
      screen(Screen) {
  setAttribute(Qt::WA_DeleteOnClose, false);
  // An overlay never keeps the program running without its editor.
  setAttribute(Qt::WA_QuitOnClose, false);
  setFocusPolicy(Qt::StrongFocus);
  setMouseTracking(true);
  setWindowTitle(PlacingAccessibleName);
  setAccessibleName(PlacingAccessibleName);
  // On X11 the screen is grabbed and drawn dimmed, which needs no compositor; elsewhere
  // (Wayland) the overlay itself is see-through.
  if (QGuiApplication::platformName() == "xcb") {
    desktop = Screen->grabWindow(0);
  } else {
    setAttribute(Qt::WA_TranslucentBackground);
  }
  setScreen(Screen);
  setGeometry(Screen->geometry());
}

void PlacingOverlay::ShowOver(bool Focus) {
  setGeometry(screen->geometry());
  if (!isVisible()) SkipTaskbarAndPager(this);
  showFullScreen();
  if (Focus) {
    activateWindow();
    setFocus(Qt::ActiveWindowFocusReason);
  }
}

void PlacingOverlay::SetScene(const PlacingScene& Scene) {
  scene = Scene;
  const QString numbers = Q(scene.Numbers);
  if (accessibleDescription() != numbers) {
    // Sent to the accessibility bus as a change, which a screen reader says aloud while
    // the overlay has the focus.
    setAccessibleDescription(numbers);
  }
  update();
}

double PlacingOverlay::Ratio() const { return screen->devicePixelRatio(); }

QRectF PlacingOverlay::ToDeviceLocal(const DesktopRect& R) const {
  if (index >= static_cast<int>(scene.Screens.size())) return {};
  const DesktopRect& own = scene.Screens[index].Geometry;
  return QRectF(R.Left - own.Left, R.Top - own.Top, R.Width, R.Height);
}

QRectF PlacingOverlay::WindowArea() const {
  const QRectF r = ToDeviceLocal(scene.Window);
  const double s = Ratio();
  return QRectF(r.x() / s, r.y() / s, r.width() / s, r.height() / s);
}

std::pair<std::int64_t, std::int64_t> PlacingOverlay::ToDesktop(const QPointF& P) const {
  if (index >= static_cast<int>(scene.Screens.size())) return {0, 0};
  const DesktopRect& own = scene.Screens[index].Geometry;
  return {own.Left + ToDevicePixels(P.x(), Ratio()), own.Top + ToDevicePixels(P.y(), Ratio())};
}

std::pair<std::int64_t, std::int64_t> PlacingOverlay::ToDesktop(const QPointF& P,
                                                                const QPointF& Global) const {
  if (rect().contains(P.toPoint())) return ToDesktop(P);
  const QList<QScreen*> all = QGuiApplication::screens();
  const int count = std::min<int>(all.size(), static_cast<int>(scene.Screens.size()));
  for (int i = 0; i < count; ++i) {
    const QRect g = all[i]->geometry();
    if (i == index || g.width() <= 0 || !g.contains(Global.toPoint())) continue;
    const DesktopRect& d = scene.Screens[i].Geometry;
    const double s = all[i]->devicePixelRatio();
    return {d.Left + ToDevicePixels(Global.x() - g.x(), s),
            d.Top + ToDevicePixels(Global.y() - g.y(), s)};
  }
  return ToDesktop(P);
}

std::int64_t PlacingOverlay::GripMargin() const { return ToDevicePixels(GripPixels, Ratio()); }

QRectF PlacingOverlay::DeviceArea() const {
  if (index >= static_cast<int>(scene.Screens.size())) return QRectF(rect());
  const DesktopRect& own = scene.Screens[index].Geometry;
  return QRectF(0, 0, own.Width, own.Height);
}

void PlacingOverlay::paintEvent(QPaintEvent*) {
  QPainter p(this);
  if (!desktop.isNull()) {
    p.drawPixmap(rect(), desktop);
  } else {
    p.setCompositionMode(QPainter::CompositionMode_Source);
  }
  p.fillRect(rect(), Dimming);
  p.setCompositionMode(QPainter::CompositionMode_SourceOver);
  // Everything else is drawn in the screen's device pixels, so that a frame one pixel
  // further lies one pixel further whatever the scale.
  p.scale(1 / Ratio(), 1 / Ratio());
  const QRectF area = DeviceArea();
  if (index == scene.MaximizedScreen) {
    p.fillRect(area, QColor(WindowColour.red(), WindowColour.green(), WindowColour.blue(), 70));
    p.setPen(QPen(WindowColour, 6));
    p.drawRect(area.adjusted(3, 3, -3, -3));
  }
  PaintGuides(p);
  PaintFrame(p);
  const std::vector<OverlayBox> texts = PaintIdentity(p);
  // One overlay shows the numbers (and the clones of its screen, stacked with it).
  const int label = scene.LabelScreen;
  const int count = static_cast<int>(scene.Screens.size());
  numbersBox = QRectF();
  if (label >= 0 && label < count && index < count &&
      scene.Screens[label].Geometry == scene.Screens[index].Geometry)
    PaintNumbers(p, texts);
}

namespace {

OverlayBox Box(const QRectF& R) { return {R.x(), R.y(), R.width(), R.height()}; }

}  // namespace

std::vector<OverlayBox> PlacingOverlay::PaintIdentity(QPainter& P) {
  if (index >= static_cast<int>(scene.Screens.size())) return {};
  const ScreenInfo& own = scene.Screens[index];
  const QRectF area = DeviceArea();
  const double w = area.width();
  const double h = area.height();
  std::vector<OverlayBox> texts;

  QFont big = font();
  big.setBold(true);
  big.setPixelSize(std::max(24, int(std::min(h / 5, w / 6))));
  P.setFont(big);
  const QString number = Q(ScreenNumbers(scene.Screens, index));
  const QRectF numberBox(0, h * 0.25, w, h * 0.25);
  DrawOutlinedText(P, numberBox, Qt::AlignCenter, number, Qt::white);
  texts.push_back(Box(QFontMetricsF(big).boundingRect(numberBox, Qt::AlignCenter, number)));
  QFont medium = font();
  medium.setPixelSize(std::max(14, int(std::min(h / 20, w / 30))));
  P.setFont(medium);
  const QString label = Q(ScreenLabel(own.Geometry, PrimaryOrItsClone(scene.Screens, index)));
  const QRectF labelBox(0, h * 0.5, w, h * 0.08);
  DrawOutlinedText(P, labelBox, Qt::AlignCenter, label, Qt::white);
  texts.push_back(Box(QFontMetricsF(medium).boundingRect(labelBox, Qt::AlignCenter, label)));

  // The help, and the note under it, on a dark box near the bottom, wrapped to the screen.
  QFont small = font();
  small.setPixelSize(std::max(12, int(h / 60)));
  P.setFont(small);
  QString help = PlacingHelp;
  if (!scene.Note.empty()) help += "\n" + Q(scene.Note);
  const double boxWidth = std::min<double>(w * 0.9, 1200 * Ratio());
  const QRectF room(0, 0, boxWidth - 24, h);
  const QRectF text = P.boundingRect(room, Qt::AlignCenter | Qt::TextWordWrap, help);
  QRectF box(0, 0, boxWidth, text.height() + 16);
  box.moveCenter(QPointF(w / 2.0, h - box.height() / 2 - h * 0.04));
  P.setPen(Qt::NoPen);
  P.setBrush(QColor(0, 0, 0, 170));
  P.drawRoundedRect(box, 6, 6);
  P.setPen(QColor(235, 235, 235));
  P.drawText(box.adjusted(12, 8, -12, -8), Qt::AlignCenter | Qt::TextWordWrap, help);
  texts.push_back(Box(box));
  textBoxes.clear();
  for (const OverlayBox& t : texts) textBoxes.push_back(QRectF(t.X, t.Y, t.Width, t.Height));
  return texts;
}

void PlacingOverlay::PaintGuides(QPainter& P) {
  if (index >= static_cast<int>(scene.Screens.size())) return;
  const DesktopRect& own = scene.Screens[index].Geometry;
  const QRectF area = DeviceArea();
  P.setPen(QPen(GuideColour, 1, Qt::DashLine));
  for (std::int64_t x : scene.Guides.Columns) {
    const double at = std::clamp<double>(double(x - own.Left), 0, area.width() - 1);
    if (x >= own.Left && x <= own.Right()) P.drawLine(QPointF(at, 0), QPointF(at, area.height()));
  }
  for (std::int64_t y : scene.Guides.Rows) {
    const double at = std::clamp<double>(double(y - own.Top), 0, area.height() - 1);
    if (y >= own.Top && y <= own.Bottom()) P.drawLine(QPointF(0, at), QPointF(area.width(), at));
  }
}

void PlacingOverlay::PaintFrame(QPainter& P) {
  const QRectF r = ToDeviceLocal(scene.Window);
  if (!r.intersects(DeviceArea().adjusted(-40, -40, 40, 40))) return;
  const bool maximized = scene.MaximizedScreen >= 0;
  P.setRenderHint(QPainter::Antialiasing, false);
  P.fillRect(r, QColor(255, 255, 255, maximized ? 25 : 50));
  QPen pen(WindowColour, 3, maximized ? Qt::DashLine : Qt::SolidLine);
  pen.setJoinStyle(Qt::MiterJoin);
  P.setPen(pen);
  P.setBrush(Qt::NoBrush);
  P.drawRect(r.adjusted(1.5, 1.5, -1.5, -1.5));

  P.setPen(QPen(Qt::black, 1));
  P.setBrush(Qt::white);
  const double h = HandleSize;
  for (double x : {r.left(), r.center().x(), r.right()}) {
    for (double y : {r.top(), r.center().y(), r.bottom()}) {
      if (x == r.center().x() && y == r.center().y()) continue;
      P.drawRect(QRectF(x - h / 2, y - h / 2, h, h));
    }
  }
}

void PlacingOverlay::PaintNumbers(QPainter& P, const std::vector<OverlayBox>& Texts) {
  // Beside the window where it covers none of the screen's texts, wrapped to the screen.
  const QRectF area = DeviceArea();
  QFont medium = font();
  medium.setPixelSize(std::max(14, int(area.height() / 45)));
  medium.setBold(true);
  P.setFont(medium);
  const QString numbers = Q(scene.Numbers);
  const QFontMetricsF metrics(medium);
  const QRectF text = metrics.boundingRect(QRectF(0, 0, area.width() - 16, area.height()),
                                           Qt::AlignCenter | Qt::TextWordWrap, numbers);
  // Where another screen overlaps this one, its overlay may lie on top: kept clear too.
  std::vector<OverlayBox> keepClear = Texts;
  const DesktopRect& own = scene.Screens[index].Geometry;
  for (const ScreenInfo& other : scene.Screens) {
    if (other.Geometry == own) continue;
    const DesktopRect common = Intersected(own, other.Geometry);
    if (!common.IsEmpty()) keepClear.push_back(Box(ToDeviceLocal(common)));
  }
  const OverlayBox at =
      PlaceLabel(text.width() + 16, text.height() + 8, Box(ToDeviceLocal(scene.Window)), Box(area),
                 keepClear, HandleSize);
  numbersBox = QRectF(at.X, at.Y, at.Width, at.Height);
  P.setPen(Qt::NoPen);
  P.setBrush(QColor(0, 0, 0, 190));
  P.drawRoundedRect(numbersBox, 4, 4);
  P.setPen(QColor(255, 220, 190));
  P.drawText(numbersBox, Qt::AlignCenter | Qt::TextWordWrap, numbers);
}

void PlacingOverlay::mousePressEvent(QMouseEvent* Event) {
  if (Event->button() == Qt::RightButton) {
    emit Cancelled();
    return;
  }
  if (Event->button() != Qt::LeftButton) return;
  const auto [x, y] = ToDesktop(Event->position());
  const Grip g = GripAt(scene.Window, x, y, GripMargin());
  if (g == Grip::None) return;
  dragging = true;
  setCursor(GripCursor(g));
  emit Pressed(g, x, y);
}

void PlacingOverlay::mouseMoveEvent(QMouseEvent* Event) {
  if (dragging && (Event->buttons() & Qt::LeftButton)) {
    // Qt rounds the event's global position to whole pixels; mapped from the local one it
    // keeps its fraction.
    const auto [x, y] = ToDesktop(Event->position(), mapToGlobal(Event->position()));
    emit Dragged(x, y, Event->modifiers() & Qt::ShiftModifier);
    return;
  }
  const auto [x, y] = ToDesktop(Event->position());
  setCursor(GripCursor(GripAt(scene.Window, x, y, GripMargin())));
}

void PlacingOverlay::mouseReleaseEvent(QMouseEvent* Event) {
  if (Event->button() != Qt::LeftButton || !dragging) return;
  dragging = false;
  emit Released();
}

void PlacingOverlay::mouseDoubleClickEvent(QMouseEvent* Event) {
  if (Event->button() == Qt::LeftButton) emit Accepted();
}

void PlacingOverlay::EditNumbers() {
  if (numbersEditor) return;
  auto* editor = new NumbersEditor(scene.Window, this);
  numbersEditor = editor;
  editor->move((width() - editor->width()) / 2, height() / 10);
  connect(editor, &NumbersEditor::Applied, this, &PlacingOverlay::Typed);
  connect(editor, &NumbersEditor::Finished, this, [this, editor] {
    editor->hide();
    editor->deleteLater();
    setFocus(Qt::OtherFocusReason);
  });
  editor->show();
  editor->setFocus(Qt::OtherFocusReason);
}

void PlacingOverlay::closeEvent(QCloseEvent* Event) {
  // Closed by the window manager (Alt+F4): the session drops the placing on every screen
  // and hides this overlay with the others.
  Event->ignore();
  emit Cancelled();
}

void PlacingOverlay::keyPressEvent(QKeyEvent* Event) {
  const bool shift = Event->modifiers() & Qt::ShiftModifier;
  const bool ctrl = Event->modifiers() & Qt::ControlModifier;
  switch (Event->key()) {
    case Qt::Key_Left:
      emit ArrowPressed(Arrow::Left, shift, ctrl);
      break;
    case Qt::Key_Right:
      emit ArrowPressed(Arrow::Right, shift, ctrl);
      break;
    case Qt::Key_Up:
      emit ArrowPressed(Arrow::Up, shift, ctrl);
      break;
    case Qt::Key_Down:
      emit ArrowPressed(Arrow::Down, shift, ctrl);
      break;
    case Qt::Key_Return:
    case Qt::Key_Enter:
      emit Accepted();
      break;
    case Qt::Key_Escape:
      emit Cancelled();
      break;
    case Qt::Key_D:
      emit QuickPressed(QuickPlace::Fit, -1);
      break;
    case Qt::Key_BracketLeft:
      emit QuickPressed(QuickPlace::LeftHalf, -1);
      break;
    case Qt::Key_BracketRight:
      emit QuickPressed(QuickPlace::RightHalf, -1);
      break;
    case Qt::Key_M:
      emit QuickPressed(QuickPlace::Maximize, -1);
      break;
    case Qt::Key_Home:
      emit QuickPressed(QuickPlace::NearCorner, -1);
      break;
    case Qt::Key_End:
      emit QuickPressed(QuickPlace::FarCorner, -1);
      break;
    case Qt::Key_W:
      EditNumbers();
      break;
    default:
      if (Event->key() >= Qt::Key_1 && Event->key() <= Qt::Key_9) {
        emit QuickPressed(QuickPlace::OnScreen, Event->key() - Qt::Key_1);
        break;
      }
      QWidget::keyPressEvent(Event);
  }
}
