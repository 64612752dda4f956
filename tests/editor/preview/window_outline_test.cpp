// The outline on the desktop that shows where the companion's window will open, on two
// fake screens (1920x1080 primary at 0,0 and 1280x1024 at 1920,0 in desktop pixels; the
// test runs once at scale 1.0 and once at 1.5): when it shows, where, the pieces it is
// drawn in, and its windows. Run with only framesTheWindowToTheDevicePixel on the screens
// of primary_right.json at several scales, it checks the frame's outer edge in device
// pixels, at positions left of and above the primary screen too.
#include <QAccessible>
#include <QPointer>
#include <QRegion>
#include <QScreen>
#include <QTest>
#include <QWindow>

#include "editor/preview/screens.h"
#include "editor/preview/window_outline.h"
#include "editor/preview/window_outline_p.h"
#include "editor/preview/window_preview.h"
#include "editor/window/okno_tarnel_u.h"
#include "platform/controls/t_application.h"
#include "platform/controls/t_bit_btn.h"
#include "platform/controls/t_combo_box.h"
#include "platform/controls/t_spin_edit.h"
#include "support/preview_fixture.h"

class WindowOutlineTest : public QObject, private PreviewFixture {
  Q_OBJECT

 private:
  static QAccessibleInterface* Accessible(QObject* object) {
    return QAccessible::queryAccessibleInterface(object);
  }

  // The device-independent geometry Qt reports for a window on Screen whose device
  // rectangle is Device: position from the screen's corner and size, each divided by the
  // ratio and rounded.
  static QRect Independent(const QRect& Device, const QScreen* Screen) {
    const QPoint o = Screen->geometry().topLeft();
    const qreal r = Screen->devicePixelRatio();
    return QRect(o.x() + qRound((Device.x() - o.x()) / r), o.y() + qRound((Device.y() - o.y()) / r),
                 qRound(Device.width() / r), qRound(Device.height() / r));
  }

 private slots:
  void initTestCase() { QCOMPARE(QGuiApplication::screens().size(), 2); }

  void init() { SetUpConfig(); }
  void cleanup() {
    TearDown();
    OutlineWindowsOnAnyPlatform = false;
  }

  void outlineFollowsTheFieldsAndNeverTakesTheFocus() {
    Start();
    form->StateCb->setFocus();
    QVERIFY(!preview->Outline() || !preview->Outline()->IsShown());
    form->Wse->setFocus();
    WindowOutline* outline = preview->Outline();
    QVERIFY(outline);
    QVERIFY(outline->IsShown());
    // This platform shows no windows: the outline works out its pieces and makes none.
    QVERIFY(outline->Windows().empty());
    form->StateCb->setFocus();
    QVERIFY(!outline->IsShown());
    QVERIFY(outline->Pieces().empty());

    // The primary screen's corner is the desktop's origin: the outline stands at the
    // companion's coordinates, in desktop pixels.
    const auto onB = [](int left, int top, int width, int height) {
      return QRect(left, top, width, height);
    };

    TypeInto(form->Wse, "900");
    QVERIFY(outline->IsShown());
    TypeInto(form->LeftSe, "2100");
    QVERIFY(outline->IsShown());
    QCOMPARE(outline->Area(), onB(2100, 0, 900, 900));
    QCOMPARE(QApplication::focusWidget(), form->LeftSe);
    QCOMPARE(QApplication::activeWindow(), form.get());

    // Typing goes on into the field, and the outline follows.
    TypeInto(form->Topse, "1");
    QTest::keyClicks(form->Topse, "20");
    QCOMPARE(form->Topse->text(), QString("120"));
    QCOMPARE(outline->Area(), onB(2100, 120, 900, 900));
    QCOMPARE(QApplication::focusWidget(), form->Topse);
    QCOMPARE(QApplication::activeWindow(), form.get());

    // Arrow keys step the field and move the outline.
    QTest::keyClick(form->Topse, Qt::Key_Up);
    QCOMPARE(outline->Area(), onB(2100, 121, 900, 900));

    // On no screen: hidden.
    TypeInto(form->Topse, "5000");
    QVERIFY(!outline->IsShown());
    TypeInto(form->Topse, "120");
    QVERIFY(outline->IsShown());

    // The focus leaves the fields: hidden; back in a field: shown again.
    QTest::keyClick(form->Topse, Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), form->BitBtn1);
    QVERIFY(!outline->IsShown());
    form->Wse->setFocus();
    QVERIFY(outline->IsShown());

    // The editor is deactivated: hidden.
    QWidget other;
    other.show();
    QApplication::setActiveWindow(&other);
    QVERIFY(QTest::qWaitForWindowActive(&other));
    QVERIFY(!outline->IsShown());
    QApplication::setActiveWindow(form.get());
    QVERIFY(QTest::qWaitForWindowActive(form.get()));
    QVERIFY(outline->IsShown());

    // Closing the editor takes the outline away.
    form->close();
    QVERIFY(!outline->IsShown());
  }

  // The frame is drawn in pieces that cover only its own pixels and none of the editor's
  // window, wherever the editor is moved.
  void outlineLeavesTheEditorClear() {
    Start();
    TypeInto(form->Wse, "900");
    TypeInto(form->Hse, "700");
    TypeInto(form->LeftSe, "100");
    TypeInto(form->Topse, "100");
    WindowOutline* outline = preview->Outline();
    QVERIFY(outline && outline->IsShown());
    // The area and the pieces are in desktop pixels; the editor's window is placed in
    // device-independent ones.
    const QRect area = outline->Area();
    const qreal r = form->screen()->devicePixelRatio();
    const int border = qRound(WindowOutline::Border * r);
    const QRegion frame = QRegion(area).subtracted(area.adjusted(border, border, -border, -border));
    const QRect dip = Independent(area, form->screen());

    const QPoint places[] = {dip.topLeft() + QPoint(200, 200), dip.topLeft() - QPoint(50, 30),
                             dip.bottomRight() - QPoint(100, 50), QPoint(1000, 600)};
    for (const QPoint& place : places) {
      form->move(place);
      QTRY_COMPARE(form->pos(), place);
      const DesktopRect e = DesktopRectOf(form->screen(), form->frameGeometry());
      const QRect editor(int(e.Left), int(e.Top), int(e.Width), int(e.Height));
      QTRY_VERIFY(!outline->Pieces().empty() || frame.subtracted(editor).isEmpty());
      QRegion covered;
      qint64 pixels = 0;
      for (const QRect& piece : outline->Pieces()) {
        QVERIFY(!piece.intersects(editor));
        covered += piece;
        pixels += qint64(piece.width()) * piece.height();
      }
      QCOMPARE(covered, frame.subtracted(editor));
      // The pieces do not overlap: together they hold no more pixels than the frame.
      qint64 framePixels = 0;
      for (const QRect& part : frame.subtracted(editor))
        framePixels += qint64(part.width()) * part.height();
      QCOMPARE(pixels, framePixels);
      QCOMPARE(QApplication::focusWidget(), form->Topse);
    }
  }

  // Where the platform shows them (X11), the pieces are windows of their own: placed,
  // let clicks through, take no focus, unknown to screen readers, and gone when hidden.
  void outlineWindows() {
    OutlineWindowsOnAnyPlatform = true;
    Start();
    TypeInto(form->LeftSe, "2100");
    WindowOutline* outline = preview->Outline();
    QVERIFY(outline && outline->IsShown());
    const std::vector<QWindow*> windows = outline->Windows();
    QCOMPARE(windows.size(), outline->Pieces().size());
    QCOMPARE(windows.size(), size_t(4));
    // The window lands on screen B; its pieces are placed by that screen's scale, also
    // the one beyond the screen's right edge.
    const QScreen* b = QGuiApplication::screens().at(1);
    QList<QPointer<QWindow>> watched;
    for (size_t i = 0; i < windows.size(); ++i) {
      QWindow* w = windows[i];
      watched << w;
      QVERIFY(w->isVisible());
      QCOMPARE(w->geometry(), Independent(outline->Pieces()[i], b));
      QCOMPARE(w->type(), Qt::ToolTip);
      QVERIFY(w->flags() & Qt::WindowDoesNotAcceptFocus);
      QVERIFY(w->flags() & Qt::WindowTransparentForInput);
      QVERIFY(!QAccessible::queryAccessibleInterface(w));
      QVERIFY(!w->accessibleRoot());
    }
    QAccessibleInterface* application = Accessible(qApp);
    for (int i = 0; i < application->childCount(); ++i)
      QCOMPARE(application->child(i)->object(), form.get());
    QCOMPARE(QApplication::focusWidget(), form->LeftSe);
    QCOMPARE(QApplication::activeWindow(), form.get());

    form->StateCb->setFocus();
    QVERIFY(outline->Windows().empty());
    for (const QPointer<QWindow>& w : watched) QVERIFY(w.isNull());
  }

  // A 1150x900 window's outline has the window's own device rectangle as its outer edge at
  // every scale, also where Qt's rounding of device-independent pixels cannot reach it
  // (odd positions at fractional scales), and its sides are as wide in device pixels.
  void framesTheWindowToTheDevicePixel_data() {
    QTest::addColumn<int>("screen");
    QTest::addColumn<int>("left");  // from the screen's top-left corner, in desktop pixels
    QTest::addColumn<int>("top");
    QTest::newRow("primary's corner") << 0 << 0 << 0;
    QTest::newRow("primary, odd position") << 0 << 1 << 7;
    QTest::newRow("primary, next pixel") << 0 << 2 << 8;
    QTest::newRow("second screen") << 1 << 37 << 41;
    QTest::newRow("second screen, odd position") << 1 << 101 << 13;
  }
  void framesTheWindowToTheDevicePixel() {
    QFETCH(int, screen);
    QFETCH(int, left);
    QFETCH(int, top);
    OutlineWindowsOnAnyPlatform = true;
    Start();
    // The editor's window out of the frame's way, so that the frame has all four sides.
    form->move(5000, 5000);
    const QScreen* primary = QGuiApplication::primaryScreen();
    const QScreen* on = QGuiApplication::screens().at(screen);
    // The screens' corners are the same in both kinds of pixels.
    const QPoint corner = on->geometry().topLeft();
    const QPoint companion = corner - primary->geometry().topLeft() + QPoint(left, top);
    const QRect window(corner + QPoint(left, top), QSize(1150, 900));
    TypeInto(form->Wse, "1150");
    TypeInto(form->Hse, "900");
    TypeInto(form->LeftSe, QString::number(companion.x()));
    TypeInto(form->Topse, QString::number(companion.y()));
    WindowOutline* outline = preview->Outline();
    QVERIFY(outline && outline->IsShown());
    QCOMPARE(outline->Area(), window);

    QRect outer;
    QRegion covered;
    for (const QRect& piece : outline->Pieces()) {
      QVERIFY(!covered.intersects(piece));
      covered += piece;
      outer |= piece;
    }
    QCOMPARE(outer, window);
    const int border = qRound(WindowOutline::Border * on->devicePixelRatio());
    QCOMPARE(covered,
             QRegion(window).subtracted(window.adjusted(border, border, -border, -border)));
    // Each piece's window stands where Qt reports a window of the piece's device rectangle.
    const std::vector<QWindow*> windows = outline->Windows();
    QCOMPARE(windows.size(), outline->Pieces().size());
    for (size_t i = 0; i < windows.size(); ++i)
      QCOMPARE(windows[i]->geometry(), Independent(outline->Pieces()[i], on));
  }
};

int main(int argc, char** argv) {
  TApplication app(argc, argv);
  QApplication::setQuitOnLastWindowClosed(false);
  WindowOutlineTest test;
  return QTest::qExec(&test, argc, argv);
}

#include "window_outline_test.moc"
