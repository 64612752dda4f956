// Dragging the companion's window on the screen map, on two fake screens at scale 1.0 and
// 1.5: the left and top fields follow the drag live, Escape during the drag puts the
// window back, the window snaps to the screens' edges unless Shift is held, a press beside
// the window drags nothing, and nothing is written.
#include <QFileInfo>
#include <QMouseEvent>
#include <QTest>

#include "editor/preview/screen_map.h"
#include "editor/preview/window_preview.h"
#include "editor/window/okno_tarnel_u.h"
#include "platform/controls/t_application.h"
#include "platform/controls/t_spin_edit.h"
#include "support/window_fixture.h"

class MapDragTest : public QObject, private WindowFixture {
  Q_OBJECT

 private:
  ScreenMap* map = nullptr;

  void Start() {
    WindowFixture::Start();
    map = form->findChild<ScreenMap*>();
    QVERIFY(map);
    form->LeftSe->SetValue(300);
    form->Topse->SetValue(200);
    form->Wse->SetValue(1000);
    form->Hse->SetValue(600);
  }

  QPointF WindowCentre() const {
    const MapRect& w = map->Drawing().Window;
    return {w.X + w.Width / 2, w.Y + w.Height / 2};
  }

  void Send(QEvent::Type Type, QPointF At, Qt::MouseButton Button, Qt::MouseButtons Held,
            Qt::KeyboardModifiers M = Qt::NoModifier) {
    QMouseEvent e(Type, At, map->mapToGlobal(At), Button, Held, M);
    QApplication::sendEvent(map, &e);
  }
  void Press(QPointF At) { Send(QEvent::MouseButtonPress, At, Qt::LeftButton, Qt::LeftButton); }
  void Move(QPointF At, Qt::KeyboardModifiers M = Qt::NoModifier) {
    Send(QEvent::MouseMove, At, Qt::NoButton, Qt::LeftButton, M);
  }
  void Release(QPointF At) { Send(QEvent::MouseButtonRelease, At, Qt::LeftButton, {}); }

  std::pair<int, int> Position() const { return {form->LeftSe->Value(), form->Topse->Value()}; }

 private slots:
  void init() { SetUpConfig(); }
  void cleanup() { TearDown(); }

  void fieldsFollowTheDragAndEscapePutsItBack() {
    Start();
    const double scale = map->Drawing().Scale;
    QVERIFY(scale > 0);
    const QPointF from = WindowCentre();
    Press(from);
    // Shift: no snapping, the window follows the mouse exactly.
    for (int step = 1; step <= 3; ++step) {
      Move(from + QPointF(4 * step, 2 * step), Qt::ShiftModifier);
      QCOMPARE(Position(), std::make_pair(300 + int(std::llround(4 * step / scale)),
                                          200 + int(std::llround(2 * step / scale))));
    }
    // Escape as the keyboard delivers it: to the window, where the map holds the keys.
    QTest::keyClick(form->windowHandle(), Qt::Key_Escape);
    QCOMPARE(Position(), std::make_pair(300, 200));
    Move(from + QPointF(20, 0));
    Release(from + QPointF(20, 0));
    QCOMPARE(Position(), std::make_pair(300, 200));
    QVERIFY(form->isVisible());

    // A drag that ends with the button keeps the place; the width and height stay.
    Press(WindowCentre());
    Move(WindowCentre() + QPointF(-3, 1));
    Release(WindowCentre());
    const auto dropped = Position();
    QVERIFY(dropped != std::make_pair(300, 200));
    QTest::keyClick(form->windowHandle(), Qt::Key_Escape);
    QCOMPARE(Position(), dropped);
    QCOMPARE(form->Wse->Value(), 1000);
    QCOMPARE(form->Hse->Value(), 600);
    QVERIFY(!QFileInfo::exists(config->path() + "/BRELMOK/Tarnel/tarnel_fb.ini"));
  }

  void dragSnapsToScreenEdgesUnlessShift() {
    Start();
    const double scale = map->Drawing().Scale;
    // Dragged so that the left edge would lie 10 desktop pixels right of the screen's
    // and the bottom edge 10 above its bottom: both go onto the edges.
    const QPointF from = WindowCentre();
    const QPointF by(-290 * scale, 270 * scale);
    Press(from);
    Move(from + by);
    QCOMPARE(Position(), std::make_pair(0, 480));
    Move(from + by, Qt::ShiftModifier);
    QCOMPARE(Position(), std::make_pair(10, 470));
    Release(from + by);
    QCOMPARE(form->Wse->Value(), 1000);
  }

  void pressBesideTheWindowDragsNothing() {
    Start();
    const MapRect& w = map->Drawing().Window;
    const QPointF beside(w.X + w.Width + 10, w.Y + w.Height / 2);
    Press(beside);
    Move(beside + QPointF(10, 5));
    Release(beside + QPointF(10, 5));
    QCOMPARE(Position(), std::make_pair(300, 200));
  }
};

int main(int argc, char** argv) {
  TApplication app(argc, argv);
  QApplication::setQuitOnLastWindowClosed(false);
  MapDragTest test;
  return QTest::qExec(&test, argc, argv);
}

#include "map_drag_test.moc"
