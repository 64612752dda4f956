// The settings window on screens of every scale: moved onto each screen of the desktop
// (two screens of different scale, or one scale for all), it keeps its size in its own
// units and every control inside it. Run on the offscreen platform and under Xvfb
// (window_scale_x11_test.sh), where the window's pixels stay as they were on a move.
#include <QScreen>
#include <QTest>
#include <QWindow>

#include <xcb/xcb.h>

#include "platform/controls/t_application.h"
#include "support/window_fixture.h"

class WindowScaleTest : public QObject, private WindowFixture {
  Q_OBJECT

 private:
  // Moves the window so that its top-left corner is at Device (device pixels), as a
  // window manager or the user's drag does on X11: behind Qt's back.
  void MoveFromOutside(QPoint Device) {
    auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    if (QGuiApplication::platformName() == "xcb" && x11 && x11->connection()) {
      const std::uint32_t at[] = {std::uint32_t(Device.x()), std::uint32_t(Device.y())};
      xcb_configure_window(x11->connection(), static_cast<xcb_window_t>(form->winId()),
                           XCB_CONFIG_WINDOW_X | XCB_CONFIG_WINDOW_Y, at);
      xcb_flush(x11->connection());
      return;
    }
    form->move(Device);
  }

  // Every control of the window lies inside it.
  void VerifyControlsInside() {
    const QRect inside = form->rect();
    for (QWidget* w : form->findChildren<QWidget*>()) {
      if (!w->isVisible() || w->parentWidget() != form.get()) continue;
      const QRect g = w->geometry();
      if (!inside.contains(g))
        QFAIL(qPrintable(QString("%1 at %2,%3 %4x%5 lies outside the window %6x%7")
                             .arg(w->objectName())
                             .arg(g.x())
                             .arg(g.y())
                             .arg(g.width())
                             .arg(g.height())
                             .arg(inside.width())
                             .arg(inside.height())));
    }
  }

 private slots:
  void init() { SetUpConfig(); }
  void cleanup() { TearDown(); }

  void keepsItsSizeOnEveryScreen() {
    // Shown without waiting for the focus, which an X server without a window manager
    // never gives.
    form = std::make_unique<TForm1>();
    form->DoCreate();
    form->show();
    QVERIFY(QTest::qWaitForWindowExposed(form.get()));
    const QSize designed(534, 243);
    QCOMPARE(form->size(), designed);
    // Onto each screen and back to the first, as a user drags it across.
    QList<QScreen*> order = QGuiApplication::screens();
    order << order.first();
    for (QScreen* s : order) {
      // A screen's origin is in device pixels.
      MoveFromOutside(s->geometry().topLeft() + QPoint(40, 40));
      QTRY_COMPARE(form->screen(), s);
      QTRY_COMPARE(form->size(), designed);
      QCOMPARE(form->windowHandle()->size() * s->devicePixelRatio(),
               designed * s->devicePixelRatio());
      VerifyControlsInside();
    }
  }
};

int main(int argc, char** argv) {
  TApplication app(argc, argv);
  QApplication::setQuitOnLastWindowClosed(false);
  WindowScaleTest test;
  return QTest::qExec(&test, argc, argv);
}
#include "window_scale_test.moc"
