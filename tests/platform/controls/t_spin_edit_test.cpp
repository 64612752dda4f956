// The whole-number field: reading, setting, clamping when the focus leaves, stepping
// and the characters it takes from the keyboard, driven by real key and mouse events.
#include <QApplication>
#include <QClipboard>
#include <QKeyEvent>
#include <QLocale>
#include <QSignalSpy>
#include <QTest>
#include <QToolButton>
#include <QVBoxLayout>
#include <limits>
#include <memory>

#include "platform/controls/t_spin_edit.h"
#include "support/platform_test_main.h"

namespace {

constexpr int IntMax = std::numeric_limits<int>::max();
constexpr int IntMin = std::numeric_limits<int>::min();

// Finds the field's child tool button with the given arrow; returns null if there is none, which
// callers check with QVERIFY.
QToolButton* ArrowButton(TSpinEdit* Edit, Qt::ArrowType Arrow) {
  for (QToolButton* button : Edit->findChildren<QToolButton*>()) {
    if (button->arrowType() == Arrow) return button;
  }
  return nullptr;
}

// Sends a key press and release carrying Text, as the keyboard would for a typed
// character.
void TypeCharacter(QWidget* Target, const QString& Text) {
  // The key code is the upper-cased first character. For letters this matches Qt's key codes (for
  // example, "a" gives Qt::Key_A), while the text argument carries the exact character typed.
  const auto key = static_cast<Qt::Key>(Text.toUpper().at(0).unicode());
  QTest::sendKeyEvent(QTest::Click, Target, key, Text, Qt::NoModifier);
}

}  // namespace

class TSpinEditTest : public QObject {
  Q_OBJECT

 private:
  // A window with two fields: `edit` (the one under test) and `other`, which takes the
  // focus when it leaves `edit`.
  std::unique_ptr<QWidget> window;
  // Both fields are children of `window`, which owns and deletes them.
  TSpinEdit* edit = nullptr;
  TSpinEdit* other = nullptr;

  void SetBounds(int Min, int Max) {
    edit->SetMinValue(Min);
    edit->SetMaxValue(Max);
  }

  // Gives the field the focus and types Text into it, replacing what it held.
  void TypeInto(TSpinEdit* Edit, const QString& Text) {
    Edit->setFocus(Qt::OtherFocusReason);
    QVERIFY(Edit->hasFocus());
    Edit->clear();
    QTest::keyClicks(Edit, Text);
    QCOMPARE(Edit->text(), Text);
  }

 private slots:
  // Each test gets a new window with `edit` bounded to 400–4000 and empty, and `other` unbounded.
  void init() {
    window = std::make_unique<QWidget>();
    auto* layout = new QVBoxLayout(window.get());
    edit = new TSpinEdit(window.get());
    other = new TSpinEdit(window.get());
    layout->addWidget(edit);
    layout->addWidget(other);
    SetBounds(400, 4000);
    window->show();
    window->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(window.get()));
  }

  void cleanup() {
    window.reset();
    // Rows switch the default locale to C or Polish, so it goes back to the system locale after
    // each test.
    QLocale::setDefault(QLocale::system());
  }

  // Value() reads the text without clamping. It accepts a sign, leading zeros and surrounding
  // whitespace, including tabs, CR LF and no-break spaces. Text it cannot read returns the
  // minimum, 400. That includes inner spaces, fractions, hex, values outside 32 bits and
  // full-width digits.
  void readsTextAsWholeNumber_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("value");
    QTest::newRow("inside the bounds") << "1150" << 1150;
    QTest::newRow("above the bounds, unclamped") << "5000" << 5000;
    QTest::newRow("below the bounds, unclamped") << "100" << 100;
    QTest::newRow("negative") << "-5" << -5;
    QTest::newRow("plus sign") << "+7" << 7;
    QTest::newRow("leading zeros") << "007" << 7;
    QTest::newRow("leading spaces") << "  12" << 12;
    QTest::newRow("32-bit maximum") << "2147483647" << IntMax;
    QTest::newRow("32-bit minimum") << "-2147483648" << IntMin;
    QTest::newRow("empty") << "" << 400;
    QTest::newRow("letters") << "abc" << 400;
    QTest::newRow("trailing space") << "12 " << 12;
    QTest::newRow("pasted with spaces, tabs and a line break") << "\t 1200 \r\n" << 1200;
    QTest::newRow("no-break space around") << QString::fromUtf8("\u00A0-3\u00A0") << -3;
    QTest::newRow("only spaces") << "   " << 400;
    QTest::newRow("space inside") << "12 3" << 400;
    QTest::newRow("space after the sign") << "- 12" << 400;
    QTest::newRow("sign alone") << "-" << 400;
    QTest::newRow("two signs") << "--1" << 400;
    QTest::newRow("fraction") << "1.5" << 400;
    QTest::newRow("fraction with spaces") << " 12.5 " << 400;
    QTest::newRow("hexadecimal") << "0x10" << 400;
    QTest::newRow("one above the 32-bit maximum") << "2147483648" << 400;
    QTest::newRow("one below the 32-bit minimum") << "-2147483649" << 400;
    QTest::newRow("far out of range") << "99999999999999999999" << 400;
    QTest::newRow("non-ASCII digits") << QString::fromUtf8("１２") << 400;
  }

  void readsTextAsWholeNumber() {
    QFETCH(QString, text);
    QFETCH(int, value);
    edit->setText(text);
    QCOMPARE(edit->Value(), value);
    // Reading the value never rewrites the text.
    QCOMPARE(edit->text(), text);
  }

  // SetValue clamps only when the bounds differ. Both 0/0 and 5/5 leave the value as given, so 1
  // stays 1 with bounds 5 and 5.
  void setValueClampsIntoBounds_data() {
    QTest::addColumn<int>("min");
    QTest::addColumn<int>("max");
    QTest::addColumn<int>("value");
    QTest::addColumn<QString>("shown");
    QTest::newRow("inside") << 400 << 4000 << 1150 << "1150";
    QTest::newRow("above") << 400 << 4000 << 5000 << "4000";
    QTest::newRow("below") << 400 << 4000 << 100 << "400";
    QTest::newRow("at the lower bound") << 400 << 4000 << 400 << "400";
    QTest::newRow("no bounds, negative") << 0 << 0 << -200 << "-200";
    QTest::newRow("no bounds, large") << 0 << 0 << 1234567 << "1234567";
    QTest::newRow("equal non-zero bounds") << 5 << 5 << 1 << "1";
    QTest::newRow("no bounds, 32-bit minimum") << 0 << 0 << IntMin << "-2147483648";
  }

  void setValueClampsIntoBounds() {
    QFETCH(int, min);
    QFETCH(int, max);
    QFETCH(int, value);
    QFETCH(QString, shown);
    SetBounds(min, max);
    // Group separators of the locale must not appear.
    QLocale::setDefault(QLocale(QLocale::Polish, QLocale::Poland));
    edit->SetValue(value);
    QCOMPARE(edit->text(), shown);
  }

  // Only text that reads as a whole number is clamped when focus leaves. Anything unreadable, such
  // as "+-", a fraction in the locale's own decimal sign or an 11-digit number, stays as typed.
  void focusLeavingClampsOnlyOutOfRangeValues_data() {
    const QString point = QLocale().decimalPoint();
    QTest::addColumn<int>("min");
    QTest::addColumn<int>("max");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("shown");
    QTest::newRow("above the maximum") << 400 << 4000 << "5000"
                                       << "4000";
    QTest::newRow("signed, above the maximum") << 400 << 4000 << "+5000"
                                               << "4000";
    QTest::newRow("below the minimum") << 400 << 4000 << "100"
                                       << "400";
    QTest::newRow("negative") << 400 << 4000 << "-3"
                              << "400";
    QTest::newRow("inside") << 400 << 4000 << "1234"
                            << "1234";
    QTest::newRow("empty stays empty") << 400 << 4000 << ""
                                       << "";
    QTest::newRow("signs only stay") << 400 << 4000 << "+-"
                                     << "+-";
    QTest::newRow("fraction stays") << 400 << 4000 << "1" + point + "5"
                                    << "1" + point + "5";
    QTest::newRow("out of 32 bits stays") << 400 << 4000 << "99999999999"
                                          << "99999999999";
    QTest::newRow("no bounds, negative") << 0 << 0 << "-200"
                                         << "-200";
    QTest::newRow("no bounds, large") << 0 << 0 << "99999"
                                      << "99999";
  }

  void focusLeavingClampsOnlyOutOfRangeValues() {
    QFETCH(int, min);
    QFETCH(int, max);
    QFETCH(QString, typed);
    QFETCH(QString, shown);
    SetBounds(min, max);
    TypeInto(edit, typed);
    QCOMPARE(edit->text(), typed);
    // Tab moves focus to `other`, which is what triggers clamping.
    QTest::keyClick(edit, Qt::Key_Tab);
    QVERIFY(other->hasFocus());
    QCOMPARE(edit->text(), shown);
  }

  void returnNeitherClampsNorIsTaken() {
    QSignalSpy refused(edit, &TSpinEdit::CharRefused);
    TypeInto(edit, "5000");
    for (const int key : {Qt::Key_Return, Qt::Key_Enter}) {
      // A raw event is sent so its accepted flag can be checked afterwards. Leaving Return and
      // Enter unaccepted lets them pass on to the parent window.
      QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, "\r");
      QApplication::sendEvent(edit, &press);
      QVERIFY(!press.isAccepted());
    }
    QTest::keyClick(edit, Qt::Key_Escape);
    QCOMPARE(edit->text(), QString("5000"));
    QCOMPARE(edit->Value(), 5000);
    QVERIFY(edit->hasFocus());
    // Neither Return, Enter nor Escape counts as a refused character.
    QCOMPARE(refused.count(), 0);
  }

  // Losing focus to another window does not clamp. Only the Tab back inside the window turns 5000
  // into 4000.
  void switchingWindowsKeepsTypedText() {
    TypeInto(edit, "5000");
    QWidget elsewhere;
    elsewhere.show();
    elsewhere.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&elsewhere));
    QCOMPARE(edit->text(), QString("5000"));
    elsewhere.close();
    window->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(window.get()));
    QVERIFY(edit->hasFocus());
    QTest::keyClick(edit, Qt::Key_Tab);
    QCOMPARE(edit->text(), QString("4000"));
  }

  // Stepping clamps into the bounds first. Down from 5000 gives 4000, not 4999, and empty text
  // steps from the minimum to 401. With no bounds, steps stop at the 32-bit limits instead of
  // wrapping.
  void stepsByOne_data() {
    QTest::addColumn<int>("min");
    QTest::addColumn<int>("max");
    QTest::addColumn<QString>("start");
    QTest::addColumn<bool>("up");
    QTest::addColumn<QString>("shown");
    QTest::newRow("up") << 400 << 4000 << "1150" << true << "1151";
    QTest::newRow("down") << 400 << 4000 << "1150" << false << "1149";
    QTest::newRow("up at the maximum") << 400 << 4000 << "4000" << true << "4000";
    QTest::newRow("down at the minimum") << 400 << 4000 << "400" << false << "400";
    QTest::newRow("down from above the maximum") << 400 << 4000 << "5000" << false << "4000";
    QTest::newRow("up from empty") << 400 << 4000 << "" << true << "401";
    QTest::newRow("no bounds, below zero") << 0 << 0 << "0" << false << "-1";
    QTest::newRow("no bounds, up at the 32-bit maximum")
        << 0 << 0 << "2147483647" << true << "2147483647";
    QTest::newRow("no bounds, down at the 32-bit minimum")
        << 0 << 0 << "-2147483648" << false << "-2147483648";
  }

  void stepsByOne() {
    QFETCH(int, min);
    QFETCH(int, max);
    QFETCH(QString, start);
    QFETCH(bool, up);
    QFETCH(QString, shown);
    SetBounds(min, max);

    edit->setText(start);
    edit->setFocus();
    QTest::keyClick(edit, up ? Qt::Key_Up : Qt::Key_Down);
    QCOMPARE(edit->text(), shown);

    // The text is reset before the arrow-button pass, so the key and the mouse click are each
    // checked from the same start.
    edit->setText(start);
    QToolButton* button = ArrowButton(edit, up ? Qt::UpArrow : Qt::DownArrow);
    QVERIFY(button);
    QTest::mouseClick(button, Qt::LeftButton);
    QCOMPARE(edit->text(), shown);
  }

  // Clicking `edit`'s arrow takes focus from `other`, which then clamps 5000 to 4000. The click
  // steps the still-empty `edit` to 401 without the button keeping focus.
  void arrowButtonMovesFocusToItsField() {
    other->SetMinValue(400);
    other->SetMaxValue(4000);
    TypeInto(other, "5000");
    QToolButton* button = ArrowButton(edit, Qt::UpArrow);
    QTest::mouseClick(button, Qt::LeftButton);
    QVERIFY(edit->hasFocus());
    QVERIFY(!button->hasFocus());
    QCOMPARE(other->text(), QString("4000"));
    QCOMPARE(edit->text(), QString("401"));
  }

  // Digits, plus, minus and the current locale's decimal sign are taken; anything else is refused.
  // That makes a comma refused under C and taken under Polish, and the reverse for a point.
  void refusesCharactersThatCannotBelongToANumber_data() {
    QTest::addColumn<QString>("locale");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<bool>("refused");
    QTest::newRow("digit") << "C"
                           << "7" << false;
    QTest::newRow("plus") << "C"
                          << "+" << false;
    QTest::newRow("minus") << "C"
                           << "-" << false;
    QTest::newRow("C decimal point") << "C"
                                     << "." << false;
    QTest::newRow("comma in C") << "C"
                                << "," << true;
    QTest::newRow("Polish decimal comma") << "pl_PL"
                                          << "," << false;
    QTest::newRow("point in Polish") << "pl_PL"
                                     << "." << true;
    QTest::newRow("letter") << "C"
                            << "a" << true;
    QTest::newRow("space") << "C"
                           << " " << true;
    QTest::newRow("asterisk") << "C"
                              << "*" << true;
    QTest::newRow("Polish letter") << "pl_PL" << QString::fromUtf8("ą") << true;
    QTest::newRow("superscript two") << "C" << QString::fromUtf8("²") << true;
  }

  void refusesCharactersThatCannotBelongToANumber() {
    QFETCH(QString, locale);
    QFETCH(QString, typed);
    QFETCH(bool, refused);
    QLocale::setDefault(QLocale(locale));
    TypeInto(edit, "12");
    QSignalSpy spy(edit, &TSpinEdit::CharRefused);
    TypeCharacter(edit, typed);
    // A refused character emits CharRefused once and leaves "12" unchanged; an accepted one is
    // appended.
    QCOMPARE(spy.count(), refused ? 1 : 0);
    QCOMPARE(edit->text(), refused ? QString("12") : "12" + typed);
  }

  void editingKeysAndPasteWorkAsInALineEdit() {
    QSignalSpy refused(edit, &TSpinEdit::CharRefused);
    TypeInto(edit, "1234");
    QTest::keyClick(edit, Qt::Key_Backspace);
    QCOMPARE(edit->text(), QString("123"));
    QTest::keyClick(edit, Qt::Key_Home);
    QTest::keyClick(edit, Qt::Key_Delete);
    QCOMPARE(edit->text(), QString("23"));
    QTest::keyClick(edit, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(edit, "9");
    QCOMPARE(edit->text(), QString("9"));
    // Ctrl+Z undoes the select-all replacement, bringing back "23".
    QTest::keyClick(edit, Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(edit->text(), QString("23"));

    QApplication::clipboard()->setText("12 ab");
    QTest::keyClick(edit, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(edit, Qt::Key_V, Qt::ControlModifier);
    // Paste is not filtered by character: "12 ab" goes in whole, emits no refusal, and reads as
    // the minimum, 400.
    QCOMPARE(edit->text(), QString("12 ab"));
    QCOMPARE(edit->Value(), 400);
    QCOMPARE(refused.count(), 0);
  }

  // A number copied with a space after it reads as that number, not as the minimum,
  // also once the focus has left the field.
  void pastedNumberWithSpacesReadsAsTheNumber() {
    // A minimum of 200 makes a fallback to the minimum distinguishable from the pasted 1200.
    SetBounds(200, 4000);
    edit->setFocus(Qt::OtherFocusReason);
    QApplication::clipboard()->setText("1200 ");
    QTest::keyClick(edit, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(edit, Qt::Key_V, Qt::ControlModifier);
    QCOMPARE(edit->text(), QString("1200 "));
    QCOMPARE(edit->Value(), 1200);
    QTest::keyClick(edit, Qt::Key_Tab);
    QVERIFY(other->hasFocus());
    // Leaving the field does not turn the in-range 1200 into the minimum.
    QCOMPARE(edit->Value(), 1200);

    QApplication::clipboard()->setText(" 5000");
    edit->setFocus(Qt::OtherFocusReason);
    QTest::keyClick(edit, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(edit, Qt::Key_V, Qt::ControlModifier);
    QCOMPARE(edit->Value(), 5000);
    QTest::keyClick(edit, Qt::Key_Tab);
    // " 5000" reads as 5000 and is clamped to the maximum 4000 when focus leaves.
    QCOMPARE(edit->text(), QString("4000"));
  }
};

OKNO_WIDGET_TEST_MAIN(TSpinEditTest)

#include "t_spin_edit_test.moc"
