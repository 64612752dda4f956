/*
 * Runs one placing session. Open reads the screens, pulls a window that lies on no screen to the
 * primary screen's centre, and puts up one PlacingOverlay per screen, all wired to the same
 * handlers. Every change from a drag, an arrow key, a quick place or typed numbers goes through
 * Place, which turns away a rectangle on no screen or an unchanged one. Update then builds one
 * PlacingScene and hands it to every overlay. Accept emits the placed window and closes. Close
 * hides the overlays, drops the screen signals and emits Closed, on which OpenMousePlacing's
 * session is deleted later.
 */
#include "editor/placing/mouse_placing.h"

#include <QApplication>
#include <QCursor>
#include <QEvent>
#include <QGuiApplication>
#include <QScreen>
#include <QWidget>
#include <QWindow>

#include "editor/placing/placing_texts.h"
#include "editor/preview/screens.h"

namespace {

// True when R shares a non-empty area with at least one screen; false for an empty Screens list.
bool OnSomeScreen(const std::vector<ScreenInfo>& Screens, const DesktopRect& R) {
  for (const ScreenInfo& s : Screens) {
    if (!Intersected(s.Geometry, R).IsEmpty()) return true;
  }
  return false;
}

// Hides the program's own windows of the tooltip kind (the outline on the desktop, a
// tooltip), which would otherwise be caught in the picture under the dimming. They come
// back by themselves when they are wanted again.
void HideToolTipWindows() {
  // Top-level QWindows are walked as well, so a tooltip window with no widget behind it is hidden
  // too; one already hidden by the widget loop fails isVisible and is skipped.
  const auto widgets = QApplication::topLevelWidgets();
  for (QWidget* w : widgets) {
    if (w->isVisible() && w->windowType() == Qt::ToolTip) w->hide();
  }
  const auto windows = QGuiApplication::topLevelWindows();
  for (QWindow* w : windows) {
    if (w->isVisible() && w->type() == Qt::ToolTip) w->hide();
  }
}

}  // namespace

MousePlacing::MousePlacing(const CompanionWindow& Start, QObject* Parent)
    : QObject(Parent), start(Start), state(Start.State) {
  // The size is brought within the limits at once, so every later Place and Update starts from a
  // rectangle the fields can hold; the state is kept apart so that M can toggle it.
  window = WithinLimits(NormalRect(Start));
}

MousePlacing::~MousePlacing() = default;

CompanionWindow MousePlacing::Window() const {
  return {window.Left, window.Top, window.Width, window.Height, state};
}

void MousePlacing::Open() {
  // A second Open while the overlays are up makes no second set.
  if (open) return;
  screens = CurrentScreens();
  const QList<QScreen*> qtScreens = QGuiApplication::screens();
  // Only screens known both to CurrentScreens and to Qt get an overlay, index i taken as the same
  // screen in both lists; with none, open stays false, which OpenMousePlacing reads as a failure.
  const int count = std::min<int>(static_cast<int>(screens.size()), qtScreens.size());
  if (count == 0) return;
  // When CentreOnPrimary gives nothing the window keeps its place; broughtBack makes Update show
  // PlacingBroughtBack until the next Place.
  if (!OnSomeScreen(screens, window)) {
    if (const auto centre = CentreOnPrimary(screens, window.Width, window.Height)) {
      window.Left = centre->first;
      window.Top = centre->second;
      broughtBack = true;
    }
  }

  // The focus goes to the overlay under the mouse, else to the one holding the window.
  int focus = LandWindow(screens, Window()).Screen;
  // The last screen whose Qt geometry holds the pointer wins; with none, the landing screen is
  // kept, and an index out of range, such as -1, falls back to screen 0.
  for (int i = 0; i < count; ++i) {
    if (qtScreens[i]->geometry().contains(QCursor::pos())) focus = i;
  }
  if (focus < 0 || focus >= count) focus = 0;

  HideToolTipWindows();
  for (int i = 0; i < count; ++i) {
    auto overlay = std::make_unique<PlacingOverlay>(i, qtScreens[i]);
    PlacingOverlay* o = overlay.get();
    connect(o, &PlacingOverlay::Pressed, this, &MousePlacing::Press);
    connect(o, &PlacingOverlay::Dragged, this, &MousePlacing::Drag);
    connect(o, &PlacingOverlay::Released, this, &MousePlacing::Release);
    connect(o, &PlacingOverlay::ArrowPressed, this, &MousePlacing::Step);
    connect(o, &PlacingOverlay::Accepted, this, &MousePlacing::Accept);
    connect(o, &PlacingOverlay::Cancelled, this, &MousePlacing::Close);
    connect(o, &PlacingOverlay::QuickPressed, this, &MousePlacing::Quick);
    connect(o, &PlacingOverlay::Typed, this, &MousePlacing::Type);
    overlays.push_back(std::move(overlay));
  }
  // Each overlay is given its first scene before any is shown.
  open = true;
  Update();
  // The focus overlay is shown last, and alone with true, after every other.
  for (int i = 0; i < count; ++i) {
    if (i != focus) overlays[i]->ShowOver(false);
  }
  overlays[focus]->ShowOver(true);

  // A screen that comes or goes changes every overlay's ground: the placing is dropped.
  connect(qApp, &QGuiApplication::screenAdded, this, &MousePlacing::Close);
  // Both connections are dropped by the disconnect in Close.
  connect(qApp, &QGuiApplication::screenRemoved, this, &MousePlacing::Close);
}

void MousePlacing::Press(Grip G, std::int64_t X, std::int64_t Y) {
  grip = G;
  // The rectangle at the press is kept so each Drag applies the whole offset from the press point
  // to it instead of adding up small steps.
  dragStart = window;
  pressX = X;
  pressY = Y;
}

void MousePlacing::Drag(std::int64_t X, std::int64_t Y, bool Free) {
  if (grip == Grip::None) return;
  SnapGuides held;
  // Snapping is on unless Free; held receives the lines the snap kept the window to, compared with
  // the last ones so that a change in guides alone still repaints.
  const DesktopRect r =
      DragWindow(dragStart, grip, X - pressX, Y - pressY, screens, !Free, {}, &held);
  const bool guidesMoved = held.Columns != guides.Columns || held.Rows != guides.Rows;
  guides = held;
  // A rectangle on no screen, or equal to the current one, is not taken, yet guides that moved are
  // still drawn.
  if (!OnSomeScreen(screens, r) || r == window) {
    if (guidesMoved) Update();
    return;
  }
  Place(r);
}

void MousePlacing::Release() {
  grip = Grip::None;
  // A release with no guides showing repaints nothing.
  if (guides.Columns.empty() && guides.Rows.empty()) return;
  guides = {};
  Update();
}

void MousePlacing::Quick(QuickPlace Kind, int Screen) {
  // The screen is the one the window lands on, except for OnScreen, which takes Screen; for
  // example LeftHalf with the window on screen 1 halves screen 1's work area.
  int s = LandWindow(screens, Window()).Screen;
  if (Kind == QuickPlace::OnScreen) {
    if (Screen < 0 || Screen >= static_cast<int>(screens.size())) return;
    s = Screen;
  }
  if (s < 0 || s >= static_cast<int>(screens.size())) return;
  const DesktopRect work = WorkAreaOf(screens[s]);
  switch (Kind) {
    case QuickPlace::OnScreen:
      Place(CentredIn(window, work));
      break;
    case QuickPlace::Fit:
      Place(WithinLimits(work));
      break;
    case QuickPlace::LeftHalf:
    case QuickPlace::RightHalf:
      Place(HalfOf(work, Kind == QuickPlace::RightHalf));
      break;
    // Only the state flips and the rectangle is kept, so leaving maximized returns to the same
    // place; Update is called directly because Place would turn away the unchanged rectangle.
    case QuickPlace::Maximize:
      state =
          state == CompanionState::Maximized ? CompanionState::Normal : CompanionState::Maximized;
      Update();
      break;
    case QuickPlace::NearCorner:
    case QuickPlace::FarCorner:
      Place(CornerAt(window, work, Kind == QuickPlace::FarCorner));
      break;
  }
}

// Typed sizes are brought within the limits; the positions were already held by their fields.
void MousePlacing::Type(const DesktopRect& R) { Place(WithinLimits(R)); }

void MousePlacing::Step(Arrow Key, bool Shift, bool Ctrl) {
  Place(ArrowStep(window, Key, Shift, Ctrl));
}

void MousePlacing::Place(const DesktopRect& R) {
  if (!OnSomeScreen(screens, R) || R == window) return;
  window = R;
  // Any accepted move clears the brought-back note.
  broughtBack = false;
  Update();
}

void MousePlacing::Update() {
  PlacingScene scene;
  scene.Screens = screens;
  scene.Window = window;
  // Window() carries the current state, so a toggled maximize reaches LandWindow; the zero-based
  // screen is passed one-based to PlacingNumbers, index 0 as 1.
  const WindowLanding landing = LandWindow(screens, Window());
  if (landing.Maximized) scene.MaximizedScreen = landing.Screen;
  scene.LabelScreen = landing.Screen;
  scene.Guides = guides;
  scene.Numbers = PlacingNumbers(window, landing.Maximized, landing.Screen + 1);
  if (broughtBack) scene.Note = PlacingBroughtBack;
  for (const auto& o : overlays) o->SetScene(scene);
}

void MousePlacing::Accept() {
  // Accepted is emitted before Close so its receiver runs while the session is still open; Close
  // then emits Closed.
  if (!open) return;
  emit Accepted(Window());
  Close();
}

void MousePlacing::Close() {
  if (!open) return;
  open = false;
  // Grip and guides are reset so that a release lost with the hidden overlays cannot leave a drag
  // going.
  grip = Grip::None;
  guides = {};
  for (const auto& o : overlays) o->hide();
  // Drops every connection from the application to this session, the screen signals among them.
  disconnect(qApp, nullptr, this, nullptr);
  emit Closed();
  // Without a window manager the focus would stay with the root window: the editor takes
  // it back, unless it is closing itself.
  if (auto* owner = qobject_cast<QWidget*>(parent()); owner && !ownerClosing) {
    QWidget* w = owner->window();
    if (w->isVisible()) w->activateWindow();
  }
}

bool MousePlacing::eventFilter(QObject* Watched, QEvent* Event) {
  // The base result is returned, so the close event still reaches the owner.
  if (Watched == parent() && Event->type() == QEvent::Close && open) {
    ownerClosing = true;
    Close();
  }
  return QObject::eventFilter(Watched, Event);
}

MousePlacing* OpenMousePlacing(const CompanionWindow& Start, QObject* Owner,
                               std::function<void(const CompanionWindow&)> Accept) {
  // Only sessions that are still open block; a closed one awaiting deleteLater does not.
  for (MousePlacing* p : Owner->findChildren<MousePlacing*>(Qt::FindDirectChildrenOnly)) {
    if (p->IsOpen()) return nullptr;
  }
  auto* placing = new MousePlacing(Start, Owner);
  // The editor closed while placing drops the placing, and the program ends as usual.
  Owner->installEventFilter(placing);
  QObject::connect(placing, &MousePlacing::Accepted, Owner, std::move(Accept));
  // deleteLater rather than delete, since Closed is emitted from inside the session's own Close.
  QObject::connect(placing, &MousePlacing::Closed, placing, &QObject::deleteLater);
  placing->Open();
  // Open made no overlays, so no Closed will come; the session is deleted here instead.
  if (!placing->IsOpen()) {
    delete placing;
    return nullptr;
  }
  return placing;
}
