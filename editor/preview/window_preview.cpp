/*
 * Connects the settings form's four number fields and state list to the placement functions, and
 * shows the result on the screen map, the note line, frames over fields and an outline on the
 * desktop. Every change funnels into Refresh: field text, the state list, focus, the form's own
 * events and screen changes. Refresh rebuilds everything from the fields' current values, and only
 * the file note is kept between calls. It does nothing while the form is hidden, so the form's
 * Show event brings the first real refresh. The map and the note line write back through
 * MoveWindowTo and CentreOnPrimaryScreen, which set the left and top fields.
 */
#include "editor/preview/window_preview.h"

#include <QAbstractButton>
#include <QApplication>
#include <QEvent>
#include <QGuiApplication>
#include <QLabel>
#include <QPainter>
#include <QScreen>
#include <algorithm>
#include <climits>

#include "editor/preview/field_notes.h"
#include "editor/preview/placement_note.h"
#include "editor/preview/preview_texts.h"
#include "editor/preview/screen_map.h"
#include "editor/preview/screens.h"
#include "editor/preview/window_outline.h"
#include "editor/settings/window_settings.h"
#include "platform/controls/t_combo_box.h"
#include "platform/controls/t_spin_edit.h"

namespace {

// A warning frame over a field's edges; the field still gets every click.
class FieldFrame : public QWidget {
 public:
  // A child of the field that covers its whole rect. It passes mouse events through and never
  // takes focus, and stays hidden until Refresh finds a note.
  explicit FieldFrame(QWidget* Field) : QWidget(Field) {
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setFocusPolicy(Qt::NoFocus);
    setGeometry(Field->rect());
    hide();
  }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    // A 2-pixel pen on a rectangle inset by 1 keeps the stroke wholly inside the widget.
    p.setPen(QPen(QColor(0xd0, 0x40, 0x10), 2));
    p.drawRect(QRectF(rect()).adjusted(1, 1, -1, -1));
  }
};

// Whether the field's text reads as a whole number. A text that does not read gives the
// field's MinValue, so only a reading of MinValue needs a second look at the text.
bool Readable(const TSpinEdit* Field) {
  // Any value other than MinValue must have come from readable text.
  if (Field->Value() != Field->MinValue()) return true;
  bool ok = false;
  const qlonglong shown = Field->text().trimmed().toLongLong(&ok);
  // A text such as "abc" gives MinValue but fails to parse, so it is unreadable. A typed minimum
  // parses and matches, so it counts as readable.
  return ok && shown == Field->MinValue();
}

QString WithoutAccelerator(QString Text) {
  for (qsizetype i = 0; i < Text.size(); ++i) {
    // After a removal, i moves past the character that slid into place, so "&&" leaves one '&'.
    if (Text[i] == u'&') Text.remove(i, 1);
  }
  return Text;
}

// How the companion opens a window of the state list's entry Code.
CompanionState StateOf(int Code) {
  if (Code == wsMaximized) return CompanionState::Maximized;
  if (Code == wsMinimized) return CompanionState::Minimized;
  // Every code other than maximized and minimized, including unknown ones, opens as normal.
  return CompanionState::Normal;
}

}  // namespace

const QRect WindowPreview::MapArea(195, 183, 335, 38);
const QRect WindowPreview::NoteArea(40, 222, 490, 18);

WindowPreview::WindowPreview(const PreviewFields& Fields, QWidget* Form)
    : QObject(Form), controls(Fields), form(Form) {
  // This order must match the kinds array in Refresh: width, height, left, top.
  fields = {Fields.Width, Fields.Height, Fields.Left, Fields.Top};

  map = new ScreenMap(Form);
  map->setGeometry(MapArea);
  connect(map, &ScreenMap::WindowDragged, this, &WindowPreview::MoveWindowTo);
  note = new PlacementNoteLine(Form);
  note->setGeometry(NoteArea);
  connect(note, &PlacementNoteLine::CentreRequested, this, &WindowPreview::CentreOnPrimaryScreen);

  for (size_t i = 0; i < fields.size(); ++i) {
    frames[i] = new FieldFrame(fields[i]);
    // The filter catches each field's Resize, so its frame can follow.
    fields[i]->installEventFilter(this);
    connect(fields[i], &QLineEdit::textChanged, this, &WindowPreview::Refresh);
  }
  connect(Fields.State, &QComboBox::currentIndexChanged, this, &WindowPreview::Refresh);
  // The outline and the chosen field note both depend on which widget has focus.
  connect(qApp, &QApplication::focusChanged, this, &WindowPreview::Refresh);
  Form->installEventFilter(this);

  // Screens come, go and change while the window is open; the lists settle before the
  // map reads them again.
  const auto screens = QGuiApplication::screens();
  for (QScreen* s : screens) WatchScreen(s);
  // Each new screen gets its own watchers. The refresh is queued so that Qt's screen list has
  // settled first.
  connect(qApp, &QGuiApplication::screenAdded, this, [this](QScreen* s) {
    WatchScreen(s);
    QMetaObject::invokeMethod(this, &WindowPreview::Refresh, Qt::QueuedConnection);
  });
  connect(qApp, &QGuiApplication::screenRemoved, this, &WindowPreview::Refresh,
          Qt::QueuedConnection);
  connect(qApp, &QGuiApplication::primaryScreenChanged, this, &WindowPreview::Refresh,
          Qt::QueuedConnection);

  SetUpAccessibility();
  // This returns at once unless the form is already visible.
  Refresh();
}

WindowPreview::~WindowPreview() = default;

void WindowPreview::SetUpAccessibility() {
  // Buddies let a caption's accelerator move focus to its field, and give screen readers the
  // field's label.
  controls.WidthCaption->setBuddy(controls.Width);
  controls.HeightCaption->setBuddy(controls.Height);
  controls.LeftCaption->setBuddy(controls.Left);
  controls.TopCaption->setBuddy(controls.Top);
  controls.StateCaption->setBuddy(controls.State);
  for (QAbstractButton* button : controls.Buttons)
    button->setAccessibleName(WithoutAccelerator(button->text()));
}

void WindowPreview::WatchScreen(QScreen* Screen) {
  connect(Screen, &QScreen::geometryChanged, this, &WindowPreview::Refresh, Qt::QueuedConnection);
  connect(Screen, &QScreen::logicalDotsPerInchChanged, this, &WindowPreview::Refresh,
          Qt::QueuedConnection);
}

bool WindowPreview::eventFilter(QObject* Watched, QEvent* Event) {
  switch (Event->type()) {
    case QEvent::Resize:
      for (size_t i = 0; i < fields.size(); ++i) {
        // Keeps each frame covering its field after the field resizes.
        if (Watched == fields[i]) frames[i]->setGeometry(fields[i]->rect());
      }
      break;
    case QEvent::Move:  // the outline leaves the window's new place clear
    case QEvent::WindowActivate:
    case QEvent::WindowDeactivate:
    case QEvent::Hide:
    case QEvent::Show:
      // Only the form's own events refresh, since its position and active state steer the outline.
      if (Watched == form) Refresh();
      break;
    default:
      break;
  }
  // Events are never consumed; the watched objects still get them.
  return QObject::eventFilter(Watched, Event);
}

bool WindowPreview::Warned(const TSpinEdit* Field) const {
  for (size_t i = 0; i < fields.size(); ++i) {
    // isVisibleTo the field reflects whether Refresh showed the frame, even while the form itself
    // is hidden.
    if (fields[i] == Field) return frames[i]->isVisibleTo(fields[i]);
  }
  return false;
}

CompanionWindow WindowPreview::Window() const {
  return {controls.Left->Value(), controls.Top->Value(), controls.Width->Value(),
          controls.Height->Value(), StateOf(controls.State->ItemIndex())};
}

void WindowPreview::Refresh() {
  // Nothing is seen before the window shows, and the fields pass through half-set
  // states while the settings are loaded: the window's showing brings the first refresh.
  if (!form->isVisible()) return;
  // CurrentScreens keeps QGuiApplication::screens' order, and RefreshOutline relies on the indices
  // matching.
  const std::vector<ScreenInfo> screens = CurrentScreens();
  const CompanionWindow w = Window();
  map->SetPlacement(screens, w);

  static constexpr FieldKind kinds[] = {FieldKind::Width, FieldKind::Height, FieldKind::Left,
                                        FieldKind::Top};
  QString fieldNote;
  for (size_t i = 0; i < fields.size(); ++i) {
    TSpinEdit* f = fields[i];
    const FieldReading reading{kinds[i], Readable(f), f->Value(), f->MinValue(), f->MaxValue()};
    const FieldNote n = FieldNoteFor(reading);
    const QString text = QString::fromStdString(FieldNoteText(reading, n));
    frames[i]->setVisible(n != FieldNote::None);
    frames[i]->setAccessibleName(text);
    if (n != FieldNote::None) frames[i]->raise();
    if (f->accessibleDescription() != text) f->setAccessibleDescription(text);
    // The focused field's note wins; otherwise the first field with a note is shown, in the order
    // width, height, left, top.
    if (!text.isEmpty() && (fieldNote.isEmpty() || f->hasFocus())) fieldNote = text;
  }
  // A field note comes first, then the file note, then the placement note. Only the placement note
  // passes true to SetNote.
  if (!fieldNote.isEmpty()) {
    note->SetNote(fieldNote, false);
  } else if (!fileNote.isEmpty()) {
    note->SetNote(fileNote, false, fileNoteAction);
  } else {
    const PlacementNote n = NoteFor(screens, w);
    note->SetNote(QString::fromStdString(PlacementNoteText(n)), n != PlacementNote::None);
  }
  RefreshOutline(screens, w);
}

void WindowPreview::SetFileNote(const QString& Text, const QString& ActionCaption) {
  // An empty Text hands the line back to field and placement notes on the next refresh.
  fileNote = Text;
  fileNoteAction = ActionCaption;
  Refresh();
}

void WindowPreview::RefreshOutline(const std::vector<ScreenInfo>& Screens,
                                   const CompanionWindow& W) {
  QWidget* focus = QApplication::focusWidget();
  const bool fieldFocused = std::find(fields.begin(), fields.end(), focus) != fields.end();
  const WindowLanding landing = LandWindow(Screens, W);
  const QList<QScreen*> qtScreens = QGuiApplication::screens();
  // The outline shows only while one of the four fields has focus in the active, visible form, and
  // the landing screen exists in Qt's current list.
  if (!fieldFocused || !form->isVisible() || !form->isActiveWindow() || landing.Screen < 0 ||
      landing.Screen >= qtScreens.size()) {
    if (outline) outline->Hide();
    return;
  }
  if (!outline) outline = std::make_unique<WindowOutline>();
  // A maximized window outlines its whole screen; otherwise the normal rectangle is used.
  DesktopRect area = landing.Maximized ? Screens[landing.Screen].Geometry : NormalRect(W);
  // The parts far beyond the screens are never seen; the frame's edges there need not exist.
  const DesktopRect desktop = UnionOfScreens(Screens);
  // The area is clipped to the screens' union plus twice the border on each side. For a window at
  // -32000 that leaves nothing near it.
  const std::int64_t b = WindowOutline::Border * 2;
  area = Intersected(
      area, {desktop.Left - b, desktop.Top - b, desktop.Width + 2 * b, desktop.Height + 2 * b});
  const auto [x, y] = CompanionOrigin();
  // If the form reports no screen, the landing screen stands in for it.
  const QScreen* editorScreen = form->screen() ? form->screen() : qtScreens[landing.Screen];
  outline->ShowAround({area.Left + x, area.Top + y, area.Width, area.Height},
                      qtScreens[landing.Screen],
                      DesktopRectOf(editorScreen, form->frameGeometry()));
}

void WindowPreview::CentreOnPrimaryScreen() {
  const auto pos =
      CentreOnPrimary(CurrentScreens(), controls.Width->Value(), controls.Height->Value());
  if (!pos) return;
  // The pair comes from the int-valued fields and screen geometry, and is cast back to int.
  controls.Left->SetValue(static_cast<int>(pos->first));
  controls.Top->SetValue(static_cast<int>(pos->second));
}

void WindowPreview::MoveWindowTo(std::int64_t Left, std::int64_t Top) {
  const auto toInt = [](std::int64_t V) {
    // Dragged positions can exceed the int fields, so they are clamped to INT_MIN..INT_MAX.
    return static_cast<int>(std::clamp<std::int64_t>(V, INT_MIN, INT_MAX));
  };
  controls.Left->SetValue(toInt(Left));
  controls.Top->SetValue(toInt(Top));
}
