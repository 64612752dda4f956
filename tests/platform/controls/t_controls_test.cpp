// The pick-only list, the glyph buttons and the form base, in a small settings window
// driven by real key and mouse events: Enter, Escape, accelerators, closing, and a
// handler error reaching the error box while the window stays usable.
#include <QApplication>
#include <QKeyEvent>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <functional>
#include <memory>

#include "platform/controls/t_bit_btn.h"
#include "platform/controls/t_combo_box.h"
#include "platform/controls/t_form.h"
#include "platform/controls/t_spin_edit.h"
#include "support/modal_box.h"
#include "support/platform_test_main.h"

namespace {

// A window laid out like the settings window: two fields, a state list, a close button,
// a default save button and a restore button with its own glyph.
class TestForm : public TForm {
 public:
  // Builds the fields, list and buttons by hand. The two fields use bounds 400–4000 and 200–4000
  // and start at 1150 and 900.
  TestForm() {
    Wse = new TSpinEdit(this);
    Wse->setGeometry(40, 60, 89, 23);
    Wse->setMinValue(400);
    Wse->setMaxValue(4000);
    Wse->SetValue(1150);
    Hse = new TSpinEdit(this);
    Hse->setGeometry(176, 60, 89, 23);
    Hse->setMinValue(200);
    Hse->setMaxValue(4000);
    Hse->SetValue(900);
    StateCb = new TComboBox(this);
    StateCb->setGeometry(40, 193, 145, 22);
    StateCb->addItems({"Normal", "Minimized", "Maximized"});
    StateCb->setItemIndex(0);
    BitBtn1 = new TBitBtn(this);
    BitBtn1->setGeometry(357, 23, 120, 25);
    // The ampersand makes Alt+Z this button's accelerator; the bkClose kind closes the window when
    // clicked.
    BitBtn1->setText("&Zamknij");
    BitBtn1->setKind(bkClose);
    SaveBtn = new TBitBtn(this);
    SaveBtn->setGeometry(357, 91, 120, 25);
    SaveBtn->setText("Zapisz");
    // The bkOK kind makes this the form's default button, which Enter in a field presses.
    SaveBtn->setKind(bkOK);
    RestoreBtn = new TBitBtn(this);
    RestoreBtn->setGeometry(357, 155, 169, 25);
    // Alt+P becomes this button's accelerator.
    RestoreBtn->setText(QString::fromUtf8("&Przywróć domyślne"));
    RestoreBtn->setKind(bkCustom);
    resize(534, 243);
    SaveBtn->SetOnClick(this, &TestForm::SaveBtnClick);
    RestoreBtn->SetOnClick(this, &TestForm::RestoreBtnClick);
  }

  // Counts clicks and records the width field's value. When saveError is set, it clears the flag
  // before throwing, so only the first click after setting it fails.
  void SaveBtnClick() {
    ++saves;
    savedWidth = Wse->Value();
    if (saveError) {
      saveError = false;
      throw std::runtime_error("Unable to write to /nowhere/tarnel_fb.ini");
    }
  }
  // Puts the width field back to its starting 1150, so a test can see the restore ran.
  void RestoreBtnClick() {
    ++restores;
    Wse->SetValue(1150);
  }

  TSpinEdit* Wse;
  TSpinEdit* Hse;
  TComboBox* StateCb;
  TBitBtn* BitBtn1;
  TBitBtn* SaveBtn;
  TBitBtn* RestoreBtn;
  int saves = 0;
  int restores = 0;
  int savedWidth = 0;
  bool saveError = false;
};

}  // namespace

class TControlsTest : public QObject {
  Q_OBJECT

 private:
  // Recreated in init() and destroyed in cleanup(), so every test starts with zero counters and a
  // fresh, active window.
  std::unique_ptr<TestForm> form;

 private slots:
  void init() {
    form = std::make_unique<TestForm>();
    form->show();
    form->activateWindow();
    // Key events only reach the widgets once the window is active.
    QVERIFY(QTest::qWaitForWindowActive(form.get()));
  }

  void cleanup() { form.reset(); }

  // Any index outside 0..2 leaves no item chosen and empty text.
  void comboItemIndexOutsideTheListChoosesNothing_data() {
    QTest::addColumn<int>("index");
    QTest::addColumn<int>("itemIndex");
    QTest::addColumn<QString>("shown");
    QTest::newRow("first") << 0 << 0 << "Normal";
    QTest::newRow("last") << 2 << 2 << "Maximized";
    QTest::newRow("one past the end") << 3 << -1 << "";
    QTest::newRow("far past the end") << 5 << -1 << "";
    QTest::newRow("minus one") << -1 << -1 << "";
    QTest::newRow("negative") << -7 << -1 << "";
  }

  void comboItemIndexOutsideTheListChoosesNothing() {
    QFETCH(int, index);
    QFETCH(int, itemIndex);
    QFETCH(QString, shown);
    // Selecting item 1 first means a result of -1 shows the out-of-range call cleared a real
    // choice.
    form->StateCb->SetItemIndex(1);
    form->StateCb->SetItemIndex(index);
    QCOMPARE(form->StateCb->ItemIndex(), itemIndex);
    QCOMPARE(form->StateCb->currentText(), shown);
    QVERIFY(!form->StateCb->isEditable());
  }

  void kindsGiveGlyphsAndTheDefaultButton() {
    QVERIFY(!form->SaveBtn->icon().isNull());
    QVERIFY(!form->BitBtn1->icon().isNull());
    QVERIFY(form->SaveBtn->isDefault());
    QVERIFY(!form->BitBtn1->isDefault());
    QCOMPARE(form->DefaultButton(), form->SaveBtn);
    // The form's window colour is made equal to the button colour and filled automatically.
    QCOMPARE(form->palette().color(QPalette::Window), form->palette().color(QPalette::Button));
    QVERIFY(form->autoFillBackground());
  }

  // Both the main Return key and the keypad Enter must trigger the default button.
  void enterInAFieldSavesTheTypedValueUnclamped_data() {
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("modifiers");
    QTest::newRow("Return") << int(Qt::Key_Return) << int(Qt::NoModifier);
    QTest::newRow("keypad Enter") << int(Qt::Key_Enter) << int(Qt::KeypadModifier);
  }

  void enterInAFieldSavesTheTypedValueUnclamped() {
    QFETCH(int, key);
    QFETCH(int, modifiers);
    form->Wse->setFocus();
    form->Wse->clear();
    QTest::keyClicks(form->Wse, "5000");
    QTest::keyClick(form->Wse, Qt::Key(key), Qt::KeyboardModifiers(modifiers));
    QCOMPARE(form->saves, 1);
    // Enter saves 5000 even though the field's maximum is 4000. The field keeps focus, so no
    // clamping happens.
    QCOMPARE(form->savedWidth, 5000);
    QVERIFY(form->Wse->hasFocus());
    QCOMPARE(form->Wse->text(), QString("5000"));
  }

  void enterInTheStateListSaves() {
    form->StateCb->setFocus();
    QVERIFY(form->StateCb->hasFocus());
    // Down moves the list to its second item; Return then saves without closing the window.
    QTest::keyClick(form->StateCb, Qt::Key_Down);
    QTest::keyClick(form->StateCb, Qt::Key_Return);
    QCOMPARE(form->saves, 1);
    QCOMPARE(form->StateCb->ItemIndex(), 1);
    QVERIFY(form->isVisible());
  }

  // Enter on a focused button presses that button rather than Save. This holds for TBitBtn, for a
  // plain QPushButton, and for the close button, which shuts the window without saving.
  void enterOnAnotherButtonClicksThatButton() {
    form->RestoreBtn->setFocus();
    QTest::keyClick(form->RestoreBtn, Qt::Key_Return);
    QCOMPARE(form->restores, 1);
    QCOMPARE(form->saves, 0);

    auto* plain = new QPushButton("plain", form.get());
    plain->show();
    int plainClicks = 0;
    connect(plain, &QPushButton::clicked, [&] { ++plainClicks; });
    plain->setFocus();
    QTest::keyClick(plain, Qt::Key_Enter, Qt::KeypadModifier);
    QCOMPARE(plainClicks, 1);
    QCOMPARE(form->saves, 0);

    form->BitBtn1->setFocus();
    QTest::keyClick(form->BitBtn1, Qt::Key_Return);
    QVERIFY(!form->isVisible());
    QCOMPARE(form->saves, 0);
  }

  // The default look moves to whichever TBitBtn has focus and falls back to Save elsewhere, while
  // DefaultButton() stays Save throughout.
  void defaultLookFollowsTheFocusedButton() {
    // Where the focus goes, and which button then has the default look; Enter then presses
    // the button that looks default.
    struct Step {
      QWidget* focus;
      TBitBtn* looksDefault;
    };
    const Step steps[] = {
        {form->Wse, form->SaveBtn},           {form->BitBtn1, form->BitBtn1},
        {form->RestoreBtn, form->RestoreBtn}, {form->StateCb, form->SaveBtn},
        {form->SaveBtn, form->SaveBtn},       {form->Hse, form->SaveBtn},
    };
    for (const Step& step : steps) {
      QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);  // a real focus move first
      step.focus->setFocus(Qt::TabFocusReason);
      for (TBitBtn* b : {form->BitBtn1, form->SaveBtn, form->RestoreBtn})
        QCOMPARE(b->isDefault(), b == step.looksDefault);
      QCOMPARE(form->DefaultButton(), form->SaveBtn);
    }
    // After the loop, focus is on Hse, so Enter presses Save once.
    QTest::keyClick(form->Hse, Qt::Key_Return);
    QCOMPARE(form->saves, 1);
    form->RestoreBtn->setFocus(Qt::TabFocusReason);
    QTest::keyClick(form->RestoreBtn, Qt::Key_Return);
    QCOMPARE(form->restores, 1);
    QCOMPARE(form->saves, 1);
    form->BitBtn1->setFocus(Qt::TabFocusReason);
    QTest::keyClick(form->BitBtn1, Qt::Key_Return);
    QVERIFY(!form->isVisible());
    QCOMPARE(form->saves, 1);
  }

  void focusRingIsPlainlyVisible() {
    // The ring is drawn in the highlight colour; count those pixels with and without focus.
    const QColor ring = form->RestoreBtn->palette().color(QPalette::Highlight);
    const auto ringPixels = [&] {
      const QImage image = form->RestoreBtn->grab().toImage();
      int n = 0;
      for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) n += image.pixelColor(x, y) == ring;
      }
      return n;
    };
    form->Wse->setFocus();
    const int without = ringPixels();
    form->RestoreBtn->setFocus();
    const int with = ringPixels();
    // Ring pixels are counted in device pixels, so the required perimeter is scaled. For the
    // 169×25 button at scale 1, it needs 2 × (169 + 25) = 388 more highlight pixels with focus.
    const qreal scale = form->RestoreBtn->devicePixelRatioF();
    // At least a one-device-pixel line round the whole button.
    const int perimeter = int(2 * (form->RestoreBtn->width() + form->RestoreBtn->height()) * scale);
    QVERIFY2(with - without >= perimeter,
             qPrintable(QString("%1 ring pixels with focus, %2 without, scale %3")
                            .arg(with)
                            .arg(without)
                            .arg(scale)));
  }

  void enterWithoutADefaultButtonDoesNothing() {
    // With Save disabled there is no default button, so Enter in a field must neither save nor
    // close the window.
    form->SaveBtn->setEnabled(false);
    form->Wse->setFocus();
    QTest::keyClick(form->Wse, Qt::Key_Return);
    QCOMPARE(form->saves, 0);
    QVERIFY(form->isVisible());
  }

  void escapeDoesNothing() {
    // Escape in any control leaves the window open and focus where it was.
    for (QWidget* target : std::initializer_list<QWidget*>{form->Wse, form->StateCb, form->SaveBtn,
                                                           form->BitBtn1, form->RestoreBtn}) {
      target->setFocus();
      QTest::keyClick(target, Qt::Key_Escape);
      QVERIFY(form->isVisible());
      QVERIFY(target->hasFocus());
    }
    QCOMPARE(form->saves, 0);
    QCOMPARE(form->restores, 0);
  }

  void closeButtonClosesTheWindow() {
    QTest::mouseClick(form->BitBtn1, Qt::LeftButton);
    QVERIFY(!form->isVisible());
  }

  void spaceClicksTheFocusedButton() {
    form->SaveBtn->setFocus();
    QTest::keyClick(form->SaveBtn, Qt::Key_Space);
    QCOMPARE(form->saves, 1);
  }

  void accelerators() {
    form->Wse->setFocus();
    // Typing changes the width text, so showing 1150 afterwards proves Alt+P ran the restore.
    QTest::keyClicks(form->Wse, "0");
    QTest::keyClick(form.get(), Qt::Key_P, Qt::AltModifier);
    QCOMPARE(form->restores, 1);
    QCOMPARE(form->Wse->text(), QString("1150"));
    QVERIFY(form->Wse->hasFocus());
    // Alt+Z closes through the close button without saving.
    QTest::keyClick(form.get(), Qt::Key_Z, Qt::AltModifier);
    QVERIFY(!form->isVisible());
    QCOMPARE(form->saves, 0);
  }

  void handlerErrorShowsTheErrorBoxAndTheWindowStaysUsable() {
    form->saveError = true;
    // The click's exception becomes an error box parented to the form. Its title is the
    // application title and its text gains a full stop.
    const SeenBox seen = WatchModalBox([&] { QTest::mouseClick(form->SaveBtn, Qt::LeftButton); });
    QVERIFY(seen.shown);
    QCOMPARE(seen.title, Application->Title());
    QCOMPARE(seen.text, QString("Unable to write to /nowhere/tarnel_fb.ini."));
    QCOMPARE(seen.icon, QMessageBox::Critical);
    QCOMPARE(seen.buttons, QMessageBox::StandardButtons(QMessageBox::Ok));
    QCOMPARE(seen.parent, form.get());
    QCOMPARE(form->saves, 1);

    QVERIFY(form->isVisible());
    QVERIFY(QTest::qWaitForWindowActive(form.get()));
    form->Wse->setFocus();
    // The window still takes input after the box: Up steps 1150 to 1151, and Enter saves that
    // value on the second save.
    QTest::keyClick(form->Wse, Qt::Key_Up);
    QCOMPARE(form->Wse->text(), QString("1151"));
    QTest::keyClick(form->Wse, Qt::Key_Return);
    QCOMPARE(form->saves, 2);
    QCOMPARE(form->savedWidth, 1151);
  }
};

OKNO_WIDGET_TEST_MAIN(TControlsTest)

#include "t_controls_test.moc"
