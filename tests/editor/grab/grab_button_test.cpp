// The button "Pobierz z okna Tarnel FB" where no program may read other windows' places:
// run on the offscreen platform by CTest and on Wayland by grab_wayland_test.sh. It is
// unavailable, says why, and a click through its handler changes nothing.
#include <QGuiApplication>
#include <QTest>

#include "editor/grab/grab_texts.h"
#include "editor/grab/pick_prompt.h"
#include "editor/window/okno_tarnel_u.h"
#include "platform/controls/t_bit_btn.h"
#include "platform/controls/t_combo_box.h"
#include "platform/controls/t_spin_edit.h"
#include "support/window_fixture.h"

class GrabButtonTest : public QObject, private WindowFixture {
  Q_OBJECT

 private slots:
  void init() { SetUpConfig(); }
  void cleanup() { TearDown(); }

  void unavailableAndSaysWhy() {
    form = std::make_unique<TForm1>();
    form->DoCreate();
    form->show();
    QVERIFY(QTest::qWaitForWindowExposed(form.get()));
    const bool wayland = QGuiApplication::platformName().startsWith("wayland");
    const QString reason =
        QString::fromUtf8(wayland ? GrabUnavailableOnWayland : GrabUnavailableElsewhere);
    QVERIFY(!form->GrabBtn->isEnabled());
    QCOMPARE(form->GrabBtn->toolTip(), reason);
    QCOMPARE(form->GrabBtn->accessibleDescription(), reason);
    QCOMPARE(form->GrabBtn->accessibleName(), QString("Pobierz z okna Tarnel FB"));

    form->GrabBtnClick();
    QCOMPARE(form->Wse->Value(), 1150);
    QCOMPARE(form->Hse->Value(), 900);
    QCOMPARE(form->LeftSe->Value(), 0);
    QCOMPARE(form->Topse->Value(), 0);
    QCOMPARE(form->StateCb->ItemIndex(), 0);
    QVERIFY(!form->findChild<PickPrompt*>());
  }
};

QTEST_MAIN(GrabButtonTest)
#include "grab_button_test.moc"
