/*
 * Makes each screen's overlay widget the input surface for placing the companion's window. The
 * constructor sets it up as a frameless, always-on-top window that either holds a grab of the
 * screen (on X11) or is see-through, and SetScene stores the scene that paintEvent hands to
 * PaintOverlay. Mouse positions are mapped to desktop pixels through the scene's geometry for this
 * screen and the screen's device pixel ratio, then matched against the window by GripAt. Presses,
 * drags, releases and keys leave only as signals. A drag is a press that hit the window, tracked
 * by dragging until the left button comes up.
 */
#include "editor/placing/placing_overlay.h"

#include <QCloseEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QScreen>
#include <algorithm>

#include "editor/placing/numbers_editor.h"
#include "editor/placing/overlay_painter.h"
#include "editor/placing/placing_texts.h"
#include "editor/placing/taskbar_hints.h"
#include "editor/preview/device_pixels.h"

namespace {

// How near an edge, in the overlay's pixels, a press takes the edge instead of the window.
constexpr double GripPixels = 6;

QString Q(const std::string& Text) { return QString::fromStdString(Text); }

}  // namespace

// Corners on the same diagonal share a cursor: TopLeft and BottomRight take the backslash shape,
// TopRight and BottomLeft the slash.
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
  // Reached only for a value outside the enumerators; it keeps every path returning a cursor.
  return Qt::ArrowCursor;
}

PlacingOverlay::PlacingOverlay(int Index, QScreen* Screen)
    : QWidget(nullptr, Qt::Window | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint),
      index(Index),
      screen(Screen) {
  setAttribute(Qt::WA_DeleteOnClose, false);
  // An overlay never keeps the program running without its editor.
  setAttribute(Qt::WA_QuitOnClose, false);
  // StrongFocus lets the key handlers receive keys, and mouse tracking delivers moves with no
  // button down, so mouseMoveEvent can keep the cursor matching the grip under it.
  setFocusPolicy(Qt::StrongFocus);
  setMouseTracking(true);
  setWindowTitle(PlacingAccessibleName);
  setAccessibleName(PlacingAccessibleName);
  // On X11 the screen is grabbed and drawn dimmed, which needs no compositor; elsewhere
  // (Wayland) the overlay itself is see-through.
  if (QGuiApplication::platformName() == "xcb") {
    // The grab is taken in the constructor, before the overlay is shown, so it holds what lay
    // under the overlay.
    desktop = Screen->grabWindow(0);
  } else {
    setAttribute(Qt::WA_TranslucentBackground);
  }
  // setScreen comes before setGeometry, so the window belongs to Screen before it is sized to that
  // screen's geometry in Qt's logical coordinates.
  setScreen(Screen);
  setGeometry(Screen->geometry());
}

void PlacingOverlay::ShowOver(bool Focus) {
  // The geometry is read again on each show, so a screen that changed size since construction is
  // still covered whole.
  setGeometry(screen->geometry());
  // SkipTaskbarAndPager is called only while the overlay is hidden, so showing a visible overlay
  // again does not repeat it.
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
  // update only schedules a repaint, so NumbersBox and TextBoxes describe the previous scene until
  // paintEvent runs.
  update();
}

double PlacingOverlay::Ratio() const { return screen->devicePixelRatio(); }

QRectF PlacingOverlay::WindowArea() const {
  const QRectF r = ToScreenLocal(scene, index, scene.Window);
  const double s = Ratio();
  return QRectF(r.x() / s, r.y() / s, r.width() / s, r.height() / s);
}

std::pair<std::int64_t, std::int64_t> PlacingOverlay::ToDesktop(const QPointF& P) const {
  // An index past the scene's screens, for example while Screens is still empty, maps every point
  // to the desktop origin.
  if (index >= static_cast<int>(scene.Screens.size())) return {0, 0};
  const DesktopRect& own = scene.Screens[index].Geometry;
  return {own.Left + ToDevicePixels(P.x(), Ratio()), own.Top + ToDevicePixels(P.y(), Ratio())};
}

std::pair<std::int64_t, std::int64_t> PlacingOverlay::ToDesktop(const QPointF& P,
                                                                const QPointF& Global) const {
  // A point still inside this overlay uses its local position, which keeps its fraction.
  if (rect().contains(P.toPoint())) return ToDesktop(P);
  const QList<QScreen*> all = QGuiApplication::screens();
  // Qt's screen list and the scene's screens are matched by index, over the shorter of the two.
  const int count = std::min<int>(all.size(), static_cast<int>(scene.Screens.size()));
  for (int i = 0; i < count; ++i) {
    const QRect g = all[i]->geometry();
    if (i == index || g.width() <= 0 || !g.contains(Global.toPoint())) continue;
    const DesktopRect& d = scene.Screens[i].Geometry;
    const double s = all[i]->devicePixelRatio();
    // The global point is made local to the screen under it and scaled by that screen's own ratio.
    // For example, global x 2000 over a screen at x 1920 with ratio 2 maps 80 widget pixels past
    // that screen's desktop Left.
    return {d.Left + ToDevicePixels(Global.x() - g.x(), s),
            d.Top + ToDevicePixels(Global.y() - g.y(), s)};
  }
  // A point over no other listed screen falls back to this overlay's mapping, which may lie past
  // its edge.
  return ToDesktop(P);
}

// The fixed margin in widget pixels is converted with the same ratio as pointer positions, so the
// grip band has the same width on screen at any scale.
std::int64_t PlacingOverlay::GripMargin() const { return ToDevicePixels(GripPixels, Ratio()); }

void PlacingOverlay::paintEvent(QPaintEvent*) {
  QPainter p(this);
  // PaintOverlay gets the widget's rect rather than the screen geometry, and the boxes it returns
  // replace the ones from the previous paint.
  const OverlayTexts drawn = PaintOverlay(p, {index, rect(), Ratio(), desktop, font()}, scene);
  numbersBox = drawn.Numbers;
  textBoxes = drawn.Screen;
}

void PlacingOverlay::mousePressEvent(QMouseEvent* Event) {
  // The right button cancels wherever it is pressed.
  if (Event->button() == Qt::RightButton) {
    emit Cancelled();
    return;
  }
  if (Event->button() != Qt::LeftButton) return;
  const auto [x, y] = ToDesktop(Event->position());
  const Grip g = GripAt(scene.Window, x, y, GripMargin());
  // A press outside the window and its margin starts no drag and sends nothing.
  if (g == Grip::None) return;
  dragging = true;
  setCursor(GripCursor(g));
  // Pressed carries the start point; Dragged later reports absolute desktop positions, not offsets
  // from this one.
  emit Pressed(g, x, y);
}

void PlacingOverlay::mouseMoveEvent(QMouseEvent* Event) {
  // A drag needs both the flag set by a grip press and the left button still held; otherwise the
  // move only updates the hover cursor.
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
  // A release that ends no drag is ignored, whether it is another button or follows a press that
  // hit no grip.
  if (Event->button() != Qt::LeftButton || !dragging) return;
  dragging = false;
  emit Released();
}

void PlacingOverlay::mouseDoubleClickEvent(QMouseEvent* Event) {
  if (Event->button() == Qt::LeftButton) emit Accepted();
}

void PlacingOverlay::EditNumbers() {
  // One editor at a time: the QPointer becomes null once the editor is deleted, so W opens a new
  // editor only after the last one has finished.
  if (numbersEditor) return;
  auto* editor = new NumbersEditor(scene.Window, this);
  numbersEditor = editor;
  // Centred horizontally and a tenth of the way down, in overlay pixels.
  editor->move((width() - editor->width()) / 2, height() / 10);
  connect(editor, &NumbersEditor::Applied, this, &PlacingOverlay::Typed);
  // The editor is hidden and deleted later because it may be the sender still on the stack; the
  // focus then returns so keys reach the overlay again.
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
  // The modifiers are read once and sent with any arrow key: Shift for the larger step, Ctrl to
  // resize.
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
      // Quick placings other than the digit keys carry -1 as their screen.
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
      // Qt's key codes for 1 to 9 are consecutive, so Key_3 gives screen 2, counted from 0.
      if (Event->key() >= Qt::Key_1 && Event->key() <= Qt::Key_9) {
        emit QuickPressed(QuickPlace::OnScreen, Event->key() - Qt::Key_1);
        break;
      }
      // Any other key goes to QWidget's default handling.
      QWidget::keyPressEvent(Event);
  }
}
