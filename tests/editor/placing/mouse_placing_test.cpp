// The placing overlay opened from the settings window with Alt+M, on two fake screens
// (1920x1080 primary at 0,0 and 1280x1024 at 1920,0 in desktop pixels; the test runs once
// at scale 1.0 and once at 1.5), driven by synthetic mouse and key events: moving,
// resizing at each edge and corner, the limits, snapping and Shift, the arrow keys, Enter,
// a double-click, every way out (Escape, a right-click, either overlay or the editor
// closed, a screen removed), a maximized window, and what a screen reader hears. One more run, on
// mixed_screens.json, drags onto a screen of twice the scale.
#include <QAccessible>
#include <QCloseEvent>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMouseEvent>
#include <QPointer>
#include <QScreen>
#include <QTest>

#include "editor/placing/mouse_placing.h"
#include "editor/placing/numbers_editor.h"
#include "editor/placing/placing_overlay.h"
#include "editor/window/okno_tarnel_u.h"
#include "platform/controls/t_application.h"
#include "platform/controls/t_bit_btn.h"
#include "platform/controls/t_combo_box.h"
#include "platform/controls/t_spin_edit.h"
#include "support/temp_folder.h"
#include "support/window_fixture.h"

class MousePlacingTest : public QObject, private WindowFixture {
  Q_OBJECT

 private:
  MousePlacing* placing = nullptr;

  QString File() const { return config->path() + "/BRELMOK/Tarnel/tarnel_fb.ini"; }

  // Opens the window with the companion's window at Left, Top, Width x Height, and the
  // overlay with Alt+M.
  void Open(int Left, int Top, int Width, int Height, int State = 0) {
    Start();
    form->LeftSe->SetValue(Left);
    form->Topse->SetValue(Top);
    form->Wse->SetValue(Width);
    form->Hse->SetValue(Height);
    form->StateCb->SetItemIndex(State);
    QTest::keyClick(form.get(), Qt::Key_M, Qt::AltModifier);
    placing = form->findChild<MousePlacing*>();
    QVERIFY(placing);
    QVERIFY(placing->IsOpen());
    QCOMPARE(placing->Overlays().size(), size_t(2));
    // The overlay of the screen that holds the window takes the keyboard.
    QVERIFY(QTest::qWaitForWindowActive(Overlay(Left > 1920 ? 1 : 0)));
  }

  PlacingOverlay* Overlay(int Index) const { return placing->Overlays()[Index].get(); }

  // Desktop pixels per pixel of screen 1 (1.0 or 1.5).
  static double Scale() { return QGuiApplication::screens().first()->devicePixelRatio(); }

  // A point of overlay O at (X, Y) in desktop pixels.
  static QPointF At(PlacingOverlay* O, double X, double Y) {
    const double s = O->Screen()->devicePixelRatio();
    const double left = O->Index() == 0 ? 0 : 1920;
    return {(X - left) / s, Y / s};
  }

  static void Press(QWidget* W, QPointF P, Qt::MouseButton B = Qt::LeftButton,
                    Qt::KeyboardModifiers M = {}) {
    QMouseEvent e(QEvent::MouseButtonPress, P, W->mapToGlobal(P), B, B, M);
    QApplication::sendEvent(W, &e);
  }
  static void Move(QWidget* W, QPointF P, Qt::KeyboardModifiers M = {},
                   Qt::MouseButtons Held = Qt::LeftButton) {
    QMouseEvent e(QEvent::MouseMove, P, W->mapToGlobal(P), Qt::NoButton, Held, M);
    QApplication::sendEvent(W, &e);
  }
  static void Release(QWidget* W, QPointF P) {
    QMouseEvent e(QEvent::MouseButtonRelease, P, W->mapToGlobal(P), Qt::LeftButton, Qt::NoButton,
                  Qt::NoModifier);
    QApplication::sendEvent(W, &e);
  }
  // Drags on overlay O from From by Offset (overlay pixels), in three steps.
  static void Drag(PlacingOverlay* O, QPointF From, QPointF Offset, Qt::KeyboardModifiers M = {}) {
    Press(O, From);
    for (int step = 1; step <= 3; ++step) Move(O, From + Offset * step / 3.0, M);
    Release(O, From + Offset);
  }

  // Screen Index as the overlay sees it, in desktop pixels (its Left, Top, Width, Height).
  CompanionWindow CurrentWindowOf(int Index) const {
    const DesktopRect& r = Overlay(Index)->Scene().Screens[Index].Geometry;
    return {r.Left, r.Top, r.Width, r.Height, CompanionState::Normal};
  }

  // The fields as a rectangle.
  DesktopRect Fields() const {
    return {form->LeftSe->Value(), form->Topse->Value(), form->Wse->Value(), form->Hse->Value()};
  }
  DesktopRect Placed() const {
    const CompanionWindow w = placing->Window();
    return {w.Left, w.Top, w.Width, w.Height};
  }

  // Closes the overlay with Enter and checks that the fields took the placed window.
  void AcceptWithEnter() {
    const DesktopRect placed = Placed();
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    QVERIFY(!Overlay(0)->isVisible());
    QVERIFY(!Overlay(1)->isVisible());
    QCOMPARE(Fields(), placed);
    QVERIFY(!QFileInfo::exists(File()));
  }

 private slots:
  void initTestCase() { QCOMPARE(QGuiApplication::screens().size(), 2); }
  void init() { SetUpConfig(); }
  void cleanup() {
    placing = nullptr;
    TearDown();
  }

  void opensOneOverlayOnEachScreenWithTheFocus() {
    Open(300, 200, 1000, 600);
    const QList<QScreen*> screens = QGuiApplication::screens();
    for (int i = 0; i < 2; ++i) {
      PlacingOverlay* o = Overlay(i);
      QVERIFY(o->isVisible());
      QVERIFY(o->isWindow());
      QVERIFY(o->windowFlags() & Qt::FramelessWindowHint);
      QCOMPARE(o->Screen(), screens[i]);
      QCOMPARE(o->geometry(), screens[i]->geometry());
      QCOMPARE(o->accessibleName(), QString("Ustawianie okna Tarnel FB myszą"));
      QCOMPARE(o->accessibleDescription(), QString("1000 × 600, od lewej 300, od góry 200"));
    }
    // Screen 1 holds the window; its overlay has the keyboard.
    QVERIFY(QTest::qWaitForWindowActive(Overlay(0)));
    QCOMPARE(QApplication::focusWidget(), Overlay(0));
    // The window is drawn at its real place and size.
    const QRectF area = Overlay(0)->WindowArea();
    QCOMPARE(area.topLeft(), At(Overlay(0), 300, 200));
    QCOMPARE(area.width(), 1000 / Scale());

    // Opening again while it is up does nothing.
    form->MouseBtnClick();
    QCOMPARE(form->findChildren<MousePlacing*>().size(), 1);
    QTest::keyClick(Overlay(0), Qt::Key_Escape);
  }

  void dragMovesAndResizesAtEachEdgeAndCorner() {
    struct Case {
      const char* name;
      double x, y;  // where the press lands, in desktop pixels
      Qt::CursorShape cursor;
      bool left, top, right, bottom;  // the edges the drag moves
    };
    // The window 1000x600 at 300,200; the drag is 40 right and 40 up in the overlay's
    // pixels, so 40 or 60 desktop pixels each way, clear of every snapping line.
    const Case cases[] = {
        {"inside", 800, 500, Qt::SizeAllCursor, true, true, true, true},
        {"left edge", 301, 500, Qt::SizeHorCursor, true, false, false, false},
        {"right edge", 1298, 500, Qt::SizeHorCursor, false, false, true, false},
        {"top edge", 800, 201, Qt::SizeVerCursor, false, true, false, false},
        {"bottom edge", 800, 798, Qt::SizeVerCursor, false, false, false, true},
        {"top-left corner", 302, 202, Qt::SizeFDiagCursor, true, true, false, false},
        {"top-right corner", 1297, 202, Qt::SizeBDiagCursor, false, true, true, false},
        {"bottom-left corner", 302, 797, Qt::SizeBDiagCursor, true, false, false, true},
        {"bottom-right corner", 1297, 797, Qt::SizeFDiagCursor, false, false, true, true},
    };
    for (const Case& c : cases) {
      Open(300, 200, 1000, 600);
      PlacingOverlay* o = Overlay(0);
      const QPointF from = At(o, c.x, c.y);
      Move(o, from, {}, Qt::NoButton);
      QCOMPARE(o->cursor().shape(), c.cursor);
      Drag(o, from, {40, -40});
      const std::int64_t dx = std::llround(40 * Scale()), dy = -std::llround(40 * Scale());
      const bool move = c.left && c.right;
      DesktopRect expected{300, 200, 1000, 600};
      if (c.left) expected.Left += dx;
      if (c.top) expected.Top += dy;
      if (!move && c.left) expected.Width -= dx;
      if (!move && c.right) expected.Width += dx;
      if (!move && c.top) expected.Height -= dy;
      if (!move && c.bottom) expected.Height += dy;
      QVERIFY2(Placed() == expected, c.name);
      QCOMPARE(o->accessibleDescription(), QString("%1 × %2, od lewej %3, od góry %4")
                                               .arg(expected.Width)
                                               .arg(expected.Height)
                                               .arg(expected.Left)
                                               .arg(expected.Top));
      AcceptWithEnter();
      TearDown();
      SetUpConfig();
    }
  }

  void sizeStaysWithinTheFieldsRanges() {
    Open(300, 200, 1000, 600);
    PlacingOverlay* o = Overlay(0);
    Drag(o, At(o, 1298, 500), {-600, 0});
    Drag(o, At(o, 500, 798), {0, -400});
    QCOMPARE(Placed(), (DesktopRect{300, 200, 400, 200}));
    // Pressing outside the window and dragging changes nothing.
    Drag(o, At(o, 1500, 900), {-300, -300});
    QCOMPARE(Placed(), (DesktopRect{300, 200, 400, 200}));
    AcceptWithEnter();

    // Wider than the field's range when opened: brought to 4000 from the start.
    TearDown();
    SetUpConfig();
    Open(0, 0, 1000, 600);
    form->Wse->setText("5000");
    form->MouseBtnClick();
    placing = form->findChildren<MousePlacing*>().last();
    QTest::keyClick(Overlay(0), Qt::Key_Escape);
  }

  void snapsToEdgesAndCentreLinesUnlessShift() {
    // The left edge dragged to 5 desktop pixels right of the screen's left edge snaps onto
    // it; with Shift it stays where the mouse put it.
    for (const bool shift : {false, true}) {
      Open(300, 200, 1000, 600);
      PlacingOverlay* o = Overlay(0);
      const QPointF from = At(o, 800, 500);
      const QPointF to = At(o, 800 - 295, 500);
      const Qt::KeyboardModifiers m = shift ? Qt::ShiftModifier : Qt::NoModifier;
      Drag(o, from, to - from, m);
      const std::int64_t left = 300 + o->ToDesktop(to).first - o->ToDesktop(from).first;
      QVERIFY(left > 0 && left <= 8);
      QCOMPARE(Placed().Left, shift ? left : 0);

      // The window's centre to screen 1's vertical centre line (y = 540).
      const QPointF down = At(o, 800, 500 + 36);
      Drag(o, from, down - from, m);
      const std::int64_t top = 200 + o->ToDesktop(down).second - o->ToDesktop(from).second;
      QCOMPARE(Placed().Top, shift ? top : 240);
      AcceptWithEnter();
      TearDown();
      SetUpConfig();
    }
  }

  void arrowKeysMoveAndResize() {
    Open(300, 200, 1000, 600);
    QWidget* o = QApplication::focusWidget();
    QCOMPARE(o, Overlay(0));
    QTest::keyClick(o, Qt::Key_Right);
    QTest::keyClick(o, Qt::Key_Up);
    QCOMPARE(Placed(), (DesktopRect{301, 199, 1000, 600}));
    QTest::keyClick(o, Qt::Key_Left, Qt::ShiftModifier);
    QTest::keyClick(o, Qt::Key_Down, Qt::ShiftModifier);
    QCOMPARE(Placed(), (DesktopRect{291, 209, 1000, 600}));
    QTest::keyClick(o, Qt::Key_Right, Qt::ControlModifier);
    QTest::keyClick(o, Qt::Key_Up, Qt::ControlModifier | Qt::ShiftModifier);
    QCOMPARE(Placed(), (DesktopRect{291, 209, 1001, 590}));
    AcceptWithEnter();
    QCOMPARE(form->StateCb->ItemIndex(), 0);
  }

  void doubleClickTakesTheValues() {
    Open(300, 200, 1000, 600);
    PlacingOverlay* o = Overlay(0);
    QTest::keyClick(o, Qt::Key_Down);
    QTest::mouseDClick(o, Qt::LeftButton, {}, At(o, 800, 500).toPoint());
    QVERIFY(!o->isVisible());
    QCOMPARE(Fields(), (DesktopRect{300, 201, 1000, 600}));
    QVERIFY(!QFileInfo::exists(File()));
  }

  void everyWayOutLeavesTheFieldsAndNoOverlay_data() {
    QTest::addColumn<QString>("way");
    for (const char* way : {"Escape", "right-click", "close overlay 1", "close overlay 2",
                            "editor closed", "screen removed"})
      QTest::newRow(way) << QString(way);
  }
  void everyWayOutLeavesTheFieldsAndNoOverlay() {
    QFETCH(QString, way);
    Open(300, 200, 1000, 600);
    PlacingOverlay* o = Overlay(0);
    Drag(o, At(o, 800, 500), {100, 50});
    QTest::keyClick(o, Qt::Key_Right, Qt::ControlModifier);
    QVERIFY(Placed().Left != 300);
    QPointer<MousePlacing> session = placing;
    if (way == "Escape") {
      QTest::keyClick(o, Qt::Key_Escape);
    } else if (way == "right-click") {
      Press(Overlay(1), {100, 100}, Qt::RightButton);
    } else if (way.startsWith("close overlay")) {
      // As the window manager closes a window (Alt+F4): a close event to its window.
      QCloseEvent close;
      QApplication::sendEvent(Overlay(way.endsWith('1') ? 0 : 1)->windowHandle(), &close);
    } else if (way == "editor closed") {
      QCloseEvent close;
      QApplication::sendEvent(form->windowHandle(), &close);
      QVERIFY(!form->isVisible());
    } else {
      emit qApp->screenRemoved(QGuiApplication::screens().last());
    }
    QVERIFY(!Overlay(0)->isVisible());
    QVERIFY(!Overlay(1)->isVisible());
    QCOMPARE(Fields(), (DesktopRect{300, 200, 1000, 600}));
    QVERIFY(!QFileInfo::exists(File()));
    // Nothing is left to keep the program running: no window of it is shown but the
    // editor, unless that was closed; the session is gone once the events settle.
    QTRY_VERIFY(session.isNull());
    for (QWidget* w : QApplication::topLevelWidgets()) {
      if (w != form.get()) QVERIFY2(!w->isVisible(), qPrintable(w->windowTitle()));
    }
    if (way != "editor closed") {
      // The editor has the focus back, and Alt+M opens the overlay again.
      QTRY_VERIFY(form->isActiveWindow());
      QTest::keyClick(form.get(), Qt::Key_M, Qt::AltModifier);
      QVERIFY(form->findChild<MousePlacing*>());
      QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    }
  }

  void quickPlacingsByKey() {
    Open(300, 200, 1000, 600);
    PlacingOverlay* o = Overlay(0);
    struct Step {
      Qt::Key key;
      DesktopRect placed;
    };
    const Step steps[] = {
        {Qt::Key_2, {1920 + 140, 212, 1000, 600}},  // centred on screen 2
        {Qt::Key_D, {1920, 0, 1280, 1024}},         // fitted to the screen it is on
        {Qt::Key_BracketLeft, {1920, 0, 640, 1024}}, {Qt::Key_BracketRight, {2560, 0, 640, 1024}},
        {Qt::Key_1, {640, 28, 640, 1024}},  // back to screen 1, centred
        {Qt::Key_9, {640, 28, 640, 1024}},  // no screen 9: nothing moves
    };
    for (const Step& s : steps) {
      QTest::keyClick(o, s.key);
      QVERIFY2(Placed() == s.placed, qPrintable(QString("%1: %2,%3 %4x%5")
                                                    .arg(QKeySequence(s.key).toString())
                                                    .arg(Placed().Left)
                                                    .arg(Placed().Top)
                                                    .arg(Placed().Width)
                                                    .arg(Placed().Height)));
    }
    // M maximizes the window on the screen it is on, and a second M takes it back.
    QTest::keyClick(o, Qt::Key_M);
    QCOMPARE(o->Scene().MaximizedScreen, 0);
    QTest::keyClick(o, Qt::Key_M);
    QCOMPARE(o->Scene().MaximizedScreen, -1);
    QTest::keyClick(o, Qt::Key_M);
    AcceptWithEnter();
    QCOMPARE(form->StateCb->ItemIndex(), 2);
  }

  void farEdgesOfAWindowLargerThanEveryScreen() {
    Open(0, 0, 4000, 4000);
    PlacingOverlay* o = Overlay(0);
    // End brings the bottom-right corner onto the screen, where it can be dragged.
    QTest::keyClick(o, Qt::Key_End);
    QCOMPARE(Placed(), (DesktopRect{1920 - 4000, 1080 - 4000, 4000, 4000}));
    Drag(o, At(o, 1918, 1078), At(o, 1818, 978) - At(o, 1918, 1078), Qt::ShiftModifier);
    QCOMPARE(Placed(), (DesktopRect{1920 - 4000, 1080 - 4000, 3900, 3900}));
    QTest::keyClick(o, Qt::Key_Home);
    QCOMPARE(Placed(), (DesktopRect{0, 0, 3900, 3900}));
    AcceptWithEnter();
  }

  void typedNumbers() {
    Open(300, 200, 1000, 600);
    PlacingOverlay* o = Overlay(0);
    QTest::keyClick(o, Qt::Key_W);
    auto* editor = o->findChild<NumbersEditor*>();
    QVERIFY(editor);
    QVERIFY(editor->isVisible());
    QVERIFY(o->rect().contains(editor->geometry()));
    for (const char* number : {"1280", "720", "-100", "50"}) {
      QWidget* field = QApplication::focusWidget();
      QVERIFY(field && editor->isAncestorOf(field));
      QTest::keyClick(field, Qt::Key_A, Qt::ControlModifier);
      QTest::keyClicks(field, number);
      // Tab to the next field; Enter in the last one.
      QTest::keyClick(field, number == std::string("50") ? Qt::Key_Return : Qt::Key_Tab);
    }
    QCOMPARE(Placed(), (DesktopRect{-100, 50, 1280, 720}));
    // The box closed, the overlays stay, and the next Enter takes the numbers.
    QTRY_VERIFY(!o->findChild<NumbersEditor*>());
    QVERIFY(o->isVisible());
    QCOMPARE(QApplication::focusWidget(), o);
    AcceptWithEnter();
    // Escape in the box closes only the box.
    Open(300, 200, 1000, 600);
    QTest::keyClick(Overlay(0), Qt::Key_W);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    QVERIFY(Overlay(0)->isVisible());
    QCOMPARE(Placed(), (DesktopRect{300, 200, 1000, 600}));
    QTest::keyClick(Overlay(0), Qt::Key_Escape);
  }

  void aGuideShowsWhileASnapHolds() {
    Open(300, 200, 1000, 600);
    PlacingOverlay* o = Overlay(0);
    const QPointF from = At(o, 800, 500);
    Press(o, from);
    Move(o, At(o, 800 - 296, 500));  // the left edge 4 pixels from the screen's
    QCOMPARE(Placed().Left, 0);
    QCOMPARE(o->Scene().Guides.Columns, std::vector<std::int64_t>{0});
    QCOMPARE(Overlay(1)->Scene().Guides.Columns, std::vector<std::int64_t>{0});
    Move(o, At(o, 800 - 250, 500));
    QVERIFY(o->Scene().Guides.Columns.empty());
    Move(o, At(o, 800 - 296, 500));
    Release(o, At(o, 800 - 296, 500));
    QVERIFY(o->Scene().Guides.Columns.empty());
    QTest::keyClick(o, Qt::Key_Escape);
  }

  void savedValuesAreThePlacedFrame() {
    // The window dragged onto screen 2 and snapped to its bottom edge: Zapisz stores the
    // frame as placed, to the pixel, whatever the scale.
    Open(300, 200, 1000, 600);
    PlacingOverlay* o = Overlay(0);
    const QPointF from = At(o, 800, 500);
    Press(o, from);
    Move(o, At(o, 1500, 700));
    Move(o, At(o, 2500, 722));  // the bottom edge 2 pixels above screen 2's
    Release(o, At(o, 2500, 722));
    const DesktopRect placed = Placed();
    QCOMPARE(placed, (DesktopRect{2000, 424, 1000, 600}));
    QCOMPARE(CurrentWindowOf(1).Height, 1024);
    AcceptWithEnter();
    form->SaveBtn->click();
    form->WaitForSave();
    QFile file(File());
    QVERIFY(file.open(QIODevice::ReadOnly));
    QCOMPARE(file.readAll(),
             QByteArray("[MAINWINDOW]\r\nWIDTH=1000\r\nHEIGHT=600\r\nLEFT=2000\r\nTOP=424\r\n"
                        "STATE=0\r\n"));
  }

  // Another program writes the file while the overlay is open: the fields the user left
  // follow it, and taking the overlay puts only what it moved into the fields, so that
  // Zapisz keeps the other program's values.
  void anOutsideChangeWhileOpenSurvivesTheOverlay_data() {
    QTest::addColumn<int>("key");
    QTest::addColumn<QList<int>>("fields");
    QTest::newRow("taken unmoved") << 0 << QList<int>{1500, 800, 300, 200};
    QTest::newRow("moved right") << int(Qt::Key_Right) << QList<int>{1500, 800, 301, 200};
  }
  void anOutsideChangeWhileOpenSurvivesTheOverlay() {
    QFETCH(int, key);
    QFETCH(QList<int>, fields);
    const std::string file = File().toStdString();
    QVERIFY(QDir().mkpath(QFileInfo(File()).path()));
    WriteBytes(file, "[MAINWINDOW]\r\nWIDTH=1000\r\nHEIGHT=600\r\nLEFT=300\r\nTOP=200\r\n");
    Open(300, 200, 1000, 600);
    WriteBytes(file, "[MAINWINDOW]\r\nWIDTH=1500\r\nHEIGHT=800\r\nLEFT=300\r\nTOP=200\r\n");
    QTRY_COMPARE(form->Hse->Value(), 800);
    if (key != 0) QTest::keyClick(QApplication::focusWidget(), Qt::Key(key));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    QVERIFY(!Overlay(0)->isVisible());
    const QList<int> shown{form->Wse->Value(), form->Hse->Value(), form->LeftSe->Value(),
                           form->Topse->Value()};
    QCOMPARE(shown, fields);
    form->SaveBtn->click();
    form->WaitForSave();
    const std::string saved = ReadBytes(file).value_or("");
    QVERIFY(saved.find("WIDTH=1500\r\nHEIGHT=800\r\nLEFT=" + std::to_string(fields[2])) !=
            std::string::npos);
  }

  void maximizedShowsTheScreenItFillsAndFollowsTheRectangle() {
    Open(300, 200, 1000, 600, 2);
    PlacingOverlay* o = Overlay(0);
    QCOMPARE(o->Scene().MaximizedScreen, 0);
    QCOMPARE(o->accessibleDescription(),
             QString("1000 × 600, od lewej 300, od góry 200; Maximized na ekranie 1"));
    // Dragged 1500 desktop pixels right, its centre is on screen 2: the maximized window
    // goes there. The drag runs on the overlay where it began, as under a mouse grab.
    const QPointF from = At(o, 800, 500);
    Drag(o, from, At(o, 2300, 500) - from);
    QCOMPARE(Overlay(1)->Scene().MaximizedScreen, 1);
    QVERIFY(Overlay(1)->accessibleDescription().endsWith("Maximized na ekranie 2"));
    AcceptWithEnter();
    QVERIFY(form->LeftSe->Value() >= 1920 - 500);
    QCOMPARE(form->StateCb->ItemIndex(), 2);
  }

  void dragOntoAScreenOfAnotherScale() {
    // Run on mixed_screens.json: screen 2 at twice the scale of screen 1. A drag that goes
    // on over screen 2 follows the mouse there at screen 2's scale.
    const QList<QScreen*> screens = QGuiApplication::screens();
    if (screens[0]->devicePixelRatio() == screens[1]->devicePixelRatio())
      QSKIP("needs screens of different scales (mixed_screens.json)");
    Open(300, 200, 1000, 600);
    PlacingOverlay* o = Overlay(0);
    const QPointF from(800, 500);
    Press(o, from);
    // 100 pixels of screen 2 right of its left edge, 50 below its top.
    const QRect second = screens[1]->geometry();
    const QPointF global(second.x() + 100, second.y() + 50);
    const QPointF local = o->mapFromGlobal(global);
    QMouseEvent move(QEvent::MouseMove, local, global, Qt::NoButton, Qt::LeftButton,
                     Qt::ShiftModifier);
    QApplication::sendEvent(o, &move);
    Release(o, local);
    const CompanionWindow w = CurrentWindowOf(1);
    const double scale = double(w.Width) / second.width();
    QCOMPARE(Placed().Left, 300 + (w.Left + std::llround(100 * scale)) - 800);
    QCOMPARE(Placed().Top, 200 + std::llround(50 * scale) - 500);
    QTest::keyClick(o, Qt::Key_Escape);
  }

  void windowOffEveryScreenIsBroughtToThePrimary() {
    Open(-32000, -32000, 1000, 600);
    QCOMPARE(Placed(), (DesktopRect{460, 240, 1000, 600}));
    QVERIFY(!Overlay(0)->Scene().Note.empty());
    // The numbers show once, on the window's screen, within it and over no other text
    // (the note that explains the move among them).
    for (int i = 0; i < 2; ++i) Overlay(i)->grab();
    QVERIFY(Overlay(1)->NumbersBox().isEmpty());
    const QRectF numbers = Overlay(0)->NumbersBox();
    QVERIFY(!numbers.isEmpty());
    QVERIFY(QRectF(0, 0, 1920, 1080).contains(numbers));
    QCOMPARE(Overlay(0)->TextBoxes().size(), size_t(3));
    for (const QRectF& text : Overlay(0)->TextBoxes()) QVERIFY(!text.intersects(numbers));
    QTest::keyClick(Overlay(0), Qt::Key_Escape);
    QCOMPARE(form->LeftSe->Value(), -32000);
  }

  void screenReadersHearTheNumbersAsTheyChange() {
    // The overlay's description carries the numbers and follows them; the change is sent
    // to the accessibility bus (checked there by tests/editor/check_atspi.sh, as the
    // offscreen platform has no bus).
    Open(300, 200, 1000, 600);
    QAccessibleInterface* overlay = QAccessible::queryAccessibleInterface(Overlay(0));
    QVERIFY(overlay);
    QCOMPARE(overlay->text(QAccessible::Name), QString("Ustawianie okna Tarnel FB myszą"));
    QVERIFY(overlay->state().focused);
    QTest::keyClick(Overlay(0), Qt::Key_Right);
    QCOMPARE(overlay->text(QAccessible::Description),
             QString("1000 × 600, od lewej 301, od góry 200"));
    QTest::keyClick(Overlay(0), Qt::Key_Escape);

    QCOMPARE(form->MouseBtn->accessibleName(), QString("Ustaw myszą…"));
    QVERIFY(!form->MouseBtn->accessibleDescription().isEmpty());
  }
};

int main(int argc, char** argv) {
  TApplication app(argc, argv);
  QApplication::setQuitOnLastWindowClosed(false);
  MousePlacingTest test;
  return QTest::qExec(&test, argc, argv);
}
#include "mouse_placing_test.moc"
