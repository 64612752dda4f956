// The placing overlay on a real Wayland compositor, run by placing_wayland_test.sh: Alt+M
// opens one full-screen overlay on every output (the compositor reports which output each
// surface entered), and Escape closes them all with the fields unchanged.
#include <QFileInfo>
#include <QPointer>
#include <QProcess>
#include <QScreen>
#include <QTest>
#include <algorithm>

#include "editor/placing/mouse_placing.h"
#include "editor/placing/placing_overlay.h"
#include "editor/window/okno_tarnel_u.h"
#include "platform/controls/t_application.h"
#include "platform/controls/t_bit_btn.h"
#include "platform/controls/t_spin_edit.h"
#include "support/window_fixture.h"

class PlacingWaylandCheck : public QObject, private WindowFixture {
  Q_OBJECT

 private:
  // The X display that holds the compositor's windows, when it has one.
  const QString keysDisplay = qEnvironmentVariable("OKNO_KEYS_DISPLAY");

  // Types Keys (xdotool's names) into the compositor's windows.
  void Type(const QString& Keys) {
    QProcess xdotool;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("DISPLAY", keysDisplay);
    xdotool.setProcessEnvironment(env);
    xdotool.start("xdotool",
                  {"search", "--class", "Weston Compositor", "windowfocus", "key", Keys});
    QVERIFY(xdotool.waitForFinished(10000));
    QCOMPARE(xdotool.exitCode(), 0);
  }

 private slots:
  void init() { SetUpConfig(); }
  void cleanup() { TearDown(); }

  void overlayOnEveryOutputAndEscapeClosesIt() {
    QCOMPARE(QGuiApplication::platformName(), QString("wayland"));
    const QList<QScreen*> screens = QGuiApplication::screens();
    QCOMPARE(screens.size(), qEnvironmentVariableIntValue("OKNO_EXPECTED_OUTPUTS"));

    form = std::make_unique<TForm1>();
    form->DoCreate();
    form->show();
    QVERIFY(QTest::qWaitForWindowExposed(form.get()));
    // Keys as a user types them, through the compositor: on the X11 backend, xdotool types
    // into the compositor's window. The headless backend has no keyboard at all: there the
    // button is clicked instead of Alt+M, and Escape is sent to the overlay directly.
    const bool realKeys = !keysDisplay.isEmpty();
    if (realKeys) {
      QVERIFY(QTest::qWaitFor([this] { return form->isActiveWindow(); }, 5000));
      // On a loaded machine the compositor may take the first keys before it hands the
      // keyboard to the window: the keys are typed again until the overlay opens.
      for (int tries = 0; tries < 3 && !form->findChild<MousePlacing*>(); ++tries) {
        Type("alt+m");
        (void)QTest::qWaitFor([this] { return form->findChild<MousePlacing*>() != nullptr; }, 3000);
      }
    } else {
      QTest::mouseClick(form->MouseBtn, Qt::LeftButton);
    }
    QTRY_VERIFY(form->findChild<MousePlacing*>());
    auto* placing = form->findChild<MousePlacing*>();
    QVERIFY(placing);
    QCOMPARE(placing->Overlays().size(), size_t(screens.size()));
    for (int i = 0; i < screens.size(); ++i) {
      PlacingOverlay* o = placing->Overlays()[i].get();
      QVERIFY(QTest::qWaitForWindowExposed(o));
      QVERIFY(o->isFullScreen());
      // The screen follows the output the compositor says the surface entered.
      QTRY_COMPARE(o->windowHandle()->screen(), screens[i]);
      QTRY_COMPARE(o->size(), screens[i]->size());
    }

    const QPointer<MousePlacing> session(placing);
    QList<QPointer<PlacingOverlay>> overlays;
    for (const auto& o : placing->Overlays()) overlays.append(o.get());
    if (realKeys) {
      // One of the overlays has the keyboard.
      QTRY_VERIFY(std::any_of(placing->Overlays().begin(), placing->Overlays().end(),
                              [](const auto& o) { return o->isActiveWindow(); }));
      Type("Escape");
    } else {
      QTest::keyClick(placing->Overlays()[0].get(), Qt::Key_Escape);
    }
    QTRY_VERIFY(session.isNull() || !session->IsOpen());
    for (const auto& o : overlays) QVERIFY(o.isNull() || !o->isVisible());
    // The session and its overlays are deleted once the events settle.
    QTRY_VERIFY(session.isNull());
    QCOMPARE(form->Wse->Value(), 1150);
    QCOMPARE(form->LeftSe->Value(), 0);
    QVERIFY(!QFileInfo::exists(config->path() + "/BRELMOK/Tarnel/tarnel_fb.ini"));
  }
};

int main(int argc, char** argv) {
  TApplication app(argc, argv);
  QApplication::setQuitOnLastWindowClosed(false);
  PlacingWaylandCheck check;
  return QTest::qExec(&check, argc, argv);
}

#include "placing_wayland_check.moc"
