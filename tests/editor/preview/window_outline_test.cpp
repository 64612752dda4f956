// The outline on the desktop that shows where the companion's window will open, on two
// fake screens (1920x1080 primary at 0,0 and 1280x1024 at 1920,0 in desktop pixels; the
// test runs once at scale 1.0 and once at 1.5): when it shows, where, the pieces it is
// drawn in, and its windows.
#include <QAccessible>
#include <QPointer>
#include <QRegion>
#include <QScreen>
#include <QTest>
#include <QWindow>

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

    // Where a desktop rectangle on screen B shows in Qt's device-independent pixels.
    QScreen* b = QGuiApplication::screens().at(1);
    const qreal r = b->devicePixelRatio();
    const auto onB = [&](int left, int top, int width, int height) {
      return QRect(1920 + qRound((left - 1920) / r), qRound(top / r), qRound(width / r),
                   qRound(height / r));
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
    const QRect area = outline->Area();
    const int border = WindowOutline::Border;
    const QRegion frame = QRegion(area).subtracted(area.adjusted(border, border, -border, -border));

    const QPoint places[] = {area.topLeft() + QPoint(400, 400), area.topLeft() - QPoint(50, 30),
                             area.bottomRight() - QPoint(100, 50), QPoint(1500, 900)};
    for (const QPoint& place : places) {
      form->move(place);
      QTRY_COMPARE(form->pos(), place);
      const QRect editor = form->frameGeometry();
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
    QList<QPointer<QWindow>> watched;
    for (size_t i = 0; i < windows.size(); ++i) {
      QWindow* w = windows[i];
      watched << w;
      QVERIFY(w->isVisible());
      QCOMPARE(w->geometry(), outline->Pieces()[i]);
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
};

int main(int argc, char** argv) {
  TApplication app(argc, argv);
  QApplication::setQuitOnLastWindowClosed(false);
  WindowOutlineTest test;
  return QTest::qExec(&test, argc, argv);
}

#include "window_outline_test.moc"
