// The 25 Polish platform texts, seen where a user sees them after the suite start-up:
// the captions and buttons of the message dialogs, the help box, the text-input dialog,
// Qt's own standard buttons (also in the error box) and the errors raised by the graphic
// and tab helpers, shown in the error box.
#include <QBuffer>
#include <QDialogButtonBox>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <functional>
#include <stdexcept>

#include "platform/checks/graphic_loading.h"
#include "platform/checks/metafile_check.h"
#include "platform/checks/tab_checks.h"
#include "platform/controls/t_application.h"
#include "platform/dialogs/input_dialog.h"
#include "platform/dialogs/message_dialog.h"
#include "platform/texts/res_strings.h"
#include "platform/texts/text_translator.h"
#include "suite_test_main.h"
#include "support/modal_box.h"

using Raiser = std::function<void()>;
// Registers the callable type so that a data column can hold lambdas that raise.
Q_DECLARE_METATYPE(Raiser)

namespace {

// Returns the bytes an image file of that format would hold, written to an in-memory buffer
// instead of a file.
QByteArray Encoded(const QImage& image, const char* format) {
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  image.save(&buffer, format);
  return bytes;
}

// A 3 by 2 image: the valid-input test checks each decoded size against these dimensions.
QImage SmallImage() {
  QImage image(3, 2, QImage::Format_RGB32);
  image.fill(Qt::red);
  return image;
}

// Writes Value low byte first into the two bytes at At; the array must already reach At + 1.
void PutWord(QByteArray& bytes, int at, quint16 value) {
  bytes[at] = char(value & 0xFF);
  bytes[at + 1] = char(value >> 8);
}

// The 22-byte header of a placeable metafile (key, handle, bounds, units per inch,
// reserved, checksum), followed by a little of the metafile itself.
QByteArray PlaceableMetafile(bool rightChecksum) {
  // There are 40 zero bytes: the 22-byte header and 18 more, all zero.
  QByteArray bytes(40, '\0');
  // Offsets follow the layout above: the key at 0, the handle at 4 (left zero), the bounds at 6
  // with right and bottom at 100, the units per inch at 14 and the reserved bytes at 16.
  PutWord(bytes, 0, 0xCDD7);
  PutWord(bytes, 2, 0x9AC6);
  PutWord(bytes, 10, 100);
  PutWord(bytes, 12, 100);
  PutWord(bytes, 14, 1440);
  quint16 sum = 0;
  // The checksum is the XOR of the ten words at offsets 0 to 18; here 0xCDD7 ^ 0x9AC6 = 0x5711,
  // the two 100s cancel, and ^ 1440 (0x05A0) gives 0x52B1.
  for (int i = 0; i < 20; i += 2) sum ^= quint8(bytes[i]) | (quint8(bytes[i + 1]) << 8);
  // The wrong checksum is 0x52B0, one bit off, so the checksum is the only thing that can make
  // CheckMetafile refuse the bytes.
  PutWord(bytes, 20, rightChecksum ? sum : quint16(sum ^ 1));
  return bytes;
}

// The 88-byte header record of an enhanced metafile: type 1, its size, the " EMF"
// signature at offset 40.
QByteArray EnhancedMetafile(int size) {
  // Type 1 goes at 0 and the declared size 88 at 4. With size 87 the signature still fits, so the
  // only fault left is a buffer one byte shorter than it claims.
  QByteArray bytes(size, '\0');
  PutWord(bytes, 0, 1);
  PutWord(bytes, 4, 88);
  if (size >= 44) bytes.replace(40, 4, " EMF");
  return bytes;
}

// A string literal passed here becomes a QByteArray without its closing zero, so the size excludes
// it.
void CheckMetafileBytes(const QByteArray& bytes) { CheckMetafile(bytes.constData(), bytes.size()); }

// The text Qt itself gives Button (its wording depends on the platform theme): read with
// the platform texts' translator, which the start-up made a child of the application,
// taken out for the moment.
QString QtOwnText(QMessageBox::StandardButton Button) {
  // Found as a child of the application, where the start-up placed it.
  auto* translator = QCoreApplication::instance()->findChild<TTextTranslator*>();
  // The translator is taken out before setStandardButtons creates the button, so the button gets
  // Qt's own wording.
  QCoreApplication::removeTranslator(translator);
  QMessageBox box;
  box.setStandardButtons(Button);
  const QString text = box.button(Button)->text();
  // It is put back before returning, so later rows and tests see the Polish texts again.
  QCoreApplication::installTranslator(translator);
  return text;
}

}  // namespace

// Each private slot is a Qt Test function; a slot named X_data fills the rows that X then reads by
// column name with QFETCH.
class PolishTextsTest : public QObject {
  Q_OBJECT

 private slots:
  // Keeps the offscreen platform's size-hint note out of the test output.
  void initTestCase() { InstallQuietMessages(); }

  // One row per dialog kind; the custom kind takes the application's title as its caption instead
  // of a fixed word.
  void dialogKindCaption_data() {
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("caption");
    QTest::newRow("warning") << int(mtWarning) << QStringLiteral("Ostrzeżenie");
    QTest::newRow("error") << int(mtError) << QStringLiteral("Błąd");
    QTest::newRow("information") << int(mtInformation) << QStringLiteral("Informacja");
    QTest::newRow("confirmation") << int(mtConfirmation) << QStringLiteral("Pytanie");
    QTest::newRow("custom: application title") << int(mtCustom) << Application->Title();
  }

  void dialogKindCaption() {
    QFETCH(int, kind);
    QFETCH(QString, caption);
    // It starts at -1, so a MessageDlg that never returned a result fails the comparison.
    int result = -1;
    // MessageDlg blocks until the dialog closes; the watch set up by OpenAndClick clicks &OK from
    // the event loop, and that is what lets it return.
    const SeenDialog seen = OpenAndClick(
        [&] { result = MessageDlg("Zapisać zmiany?", TMsgDlgType(kind), mbOK); }, "&OK");
    QCOMPARE(seen.Caption, caption);
    QCOMPARE(seen.Message, QStringLiteral("Zapisać zmiany?"));
    QCOMPARE(result, int(mrOk));
  }

  // Each button is shown alone, with its Polish label (the ampersand marks the accelerator letter)
  // and the modal result it must give.
  void dialogButton_data() {
    QTest::addColumn<int>("button");
    QTest::addColumn<QString>("label");
    QTest::addColumn<int>("result");
    QTest::newRow("yes") << int(mbYes) << QStringLiteral("&Tak") << int(mrYes);
    QTest::newRow("no") << int(mbNo) << QStringLiteral("&Nie") << int(mrNo);
    QTest::newRow("ok") << int(mbOK) << QStringLiteral("&OK") << int(mrOk);
    QTest::newRow("cancel") << int(mbCancel) << QStringLiteral("&Anuluj") << int(mrCancel);
    QTest::newRow("abort") << int(mbAbort) << QStringLiteral("Pr&zerwij") << int(mrAbort);
    QTest::newRow("retry") << int(mbRetry) << QStringLiteral("Powtó&rz") << int(mrRetry);
    QTest::newRow("ignore") << int(mbIgnore) << QStringLiteral("&Ignoruj") << int(mrIgnore);
    QTest::newRow("all") << int(mbAll) << QStringLiteral("&Wszystko") << int(mrAll);
    QTest::newRow("no to all") << int(mbNoToAll) << QStringLiteral("N&ie wszyst.")
                               << int(mrNoToAll);
    QTest::newRow("yes to all") << int(mbYesToAll) << QStringLiteral("&Tak wszyst.")
                                << int(mrYesToAll);
  }

  void dialogButton() {
    QFETCH(int, button);
    QFETCH(QString, label);
    QFETCH(int, result);
    int chosen = -1;
    const SeenDialog seen = OpenAndClick(
        [&] { chosen = MessageDlg("?", mtConfirmation, TMsgDlgButtons(button)); }, label);
    // Exactly one button may show, so nothing is added beyond what was asked for.
    QCOMPARE(seen.Buttons, QStringList{label});
    QCOMPARE(chosen, result);
  }

  void warningWithYesAndNo() {
    int result = -1;
    const SeenDialog seen = OpenAndClick(
        [&] { result = MessageDlg("Nadpisać plik?", mtWarning, mbYes | mbNo); }, "&Nie");
    QCOMPARE(seen.Caption, QStringLiteral("Ostrzeżenie"));
    QCOMPARE(seen.Buttons, (QStringList{"&Tak", "&Nie"}));
    QCOMPARE(result, int(mrNo));
  }

  // Eleven buttons; the expected list is in left-to-right screen order, which pins down the layout
  // order.
  void allButtonsInOrder() {
    const TMsgDlgButtons all = mbYes | mbNo | mbOK | mbCancel | mbAbort | mbRetry | mbIgnore |
                               mbAll | mbNoToAll | mbYesToAll | mbHelp;
    // &Anuluj only closes the dialog; its result is not checked here.
    const SeenDialog seen = OpenAndClick([&] { MessageDlg("?", mtInformation, all); }, "&Anuluj");
    QCOMPARE(seen.Buttons,
             (QStringList{"&Tak", "&Nie", "&OK", "&Anuluj", "Pr&zerwij", "Powtó&rz", "&Ignoruj",
                          "&Wszystko", "N&ie wszyst.", "&Tak wszyst.", "&Pomoc"}));
  }

  // By these rows, Escape chooses Cancel if it is there, else No, else OK, while closing the
  // window gives Cancel even with no Cancel button.
  void escapeAndClosing_data() {
    QTest::addColumn<int>("buttons");
    QTest::addColumn<bool>("escape");
    QTest::addColumn<int>("result");
    QTest::newRow("escape chooses cancel") << int(mbOK | mbCancel) << true << int(mrCancel);
    QTest::newRow("escape chooses no") << int(mbYes | mbNo) << true << int(mrNo);
    QTest::newRow("escape chooses ok") << int(mbOK) << true << int(mrOk);
    QTest::newRow("cancel before no") << int(mbYes | mbNo | mbCancel) << true << int(mrCancel);
    QTest::newRow("closing the window") << int(mbYes | mbNo) << false << int(mrCancel);
  }

  void escapeAndClosing() {
    QFETCH(int, buttons);
    QFETCH(bool, escape);
    QFETCH(int, result);
    int chosen = -1;
    // The second callable is given the dialog and either presses Escape on it or closes it.
    WhileWatching([&] { chosen = MessageDlg("?", mtConfirmation, TMsgDlgButtons(buttons)); },
                  [escape](QWidget* dialog) {
                    if (escape)
                      QTest::keyClick(dialog, Qt::Key_Escape);
                    else
                      dialog->close();
                  });
    QCOMPARE(chosen, result);
  }

  // Help leaves the dialog open and tells, in a box of its own, that there is no help.
  void helpTellsThereIsNone() {
    // Filled in while the help box is up and read once the whole dialog is gone.
    SeenDialog help;
    bool stillOpen = false;
    int result = -1;
    WhileWatching([&] { result = MessageDlg("?", mtInformation, mbOK | mbHelp); },
                  [&](QWidget* dialog) {
                    // The message dialog is passed as the third argument, so the inner watch acts
                    // on the help box that &Pomoc opens and not on the dialog beneath it.
                    WhileWatching([&] { ClickButton(dialog, "&Pomoc"); },
                                  [&](QWidget* box) {
                                    help = {box->windowTitle(), MessageOf(box), ButtonTexts(box)};
                                    ClickButton(box, "&OK");
                                  },
                                  dialog);
                    // This is read after the help box closes and before OK, to show that Help did
                    // not end the dialog.
                    stillOpen = dialog->isVisible();
                    ClickButton(dialog, "&OK");
                  });
    QCOMPARE(help.Caption, QStringLiteral("Pomoc"));
    QCOMPARE(help.Message, QStringLiteral("Pomoc niedostępna"));
    QCOMPARE(help.Buttons, QStringList{"&OK"});
    QVERIFY(stillOpen);
    QCOMPARE(result, int(mrOk));
  }

  // OK keeps the typed text; Cancel must leave the old value "stara" in place.
  void inputDialog_data() {
    QTest::addColumn<QString>("click");
    QTest::addColumn<bool>("accepted");
    QTest::addColumn<QString>("value");
    QTest::newRow("ok") << QStringLiteral("&OK") << true << QStringLiteral("nowa");
    QTest::newRow("cancel") << QStringLiteral("&Anuluj") << false << QStringLiteral("stara");
  }

  void inputDialog() {
    QFETCH(QString, click);
    QFETCH(bool, accepted);
    QFETCH(QString, value);
    SeenDialog seen;
    // Shared by both dialogs: the old text is selected first, so the typing replaces it instead of
    // adding to it.
    const auto typeAndClick = [&seen, click](QWidget* dialog) {
      seen = {dialog->windowTitle(), QString(), ButtonTexts(dialog)};
      auto* field = dialog->findChild<QLineEdit*>();
      // If there is no line edit, the text stays "stara", and the ok row fails.
      if (field) {
        field->selectAll();
        QTest::keyClicks(field, "nowa");
      }
      ClickButton(dialog, click);
    };
    QString text = "stara";
    bool ok = false;
    WhileWatching([&] { ok = InputQuery("Nazwa", "Podaj nazwę:", text); }, typeAndClick);
    QCOMPARE(seen.Caption, QStringLiteral("Nazwa"));
    seen.Buttons.sort();  // the platform theme orders them
    QCOMPARE(seen.Buttons, (QStringList{"&Anuluj", "&OK"}));
    QCOMPARE(ok, accepted);
    QCOMPARE(text, value);

    // InputBox returns the typed text on OK and its default on Cancel, so both rows expect the
    // same value as InputQuery.
    QString boxed;
    WhileWatching([&] { boxed = InputBox("Nazwa", "Podaj nazwę:", "stara"); }, typeAndClick);
    QCOMPARE(boxed, value);
  }

  // Qt's own standard buttons take the same texts; Qt's other texts stay as they are.
  void qtStandardButtons_data() {
    // An empty label marks a button whose text must stay as Qt gives it.
    QTest::addColumn<int>("button");
    QTest::addColumn<QString>("label");
    QTest::newRow("ok") << int(QMessageBox::Ok) << QStringLiteral("&OK");
    QTest::newRow("cancel") << int(QMessageBox::Cancel) << QStringLiteral("&Anuluj");
    QTest::newRow("yes") << int(QMessageBox::Yes) << QStringLiteral("&Tak");
    QTest::newRow("no") << int(QMessageBox::No) << QStringLiteral("&Nie");
    QTest::newRow("yes to all") << int(QMessageBox::YesToAll) << QStringLiteral("&Tak wszyst.");
    QTest::newRow("no to all") << int(QMessageBox::NoToAll) << QStringLiteral("N&ie wszyst.");
    QTest::newRow("abort") << int(QMessageBox::Abort) << QStringLiteral("Pr&zerwij");
    QTest::newRow("retry") << int(QMessageBox::Retry) << QStringLiteral("Powtó&rz");
    QTest::newRow("ignore") << int(QMessageBox::Ignore) << QStringLiteral("&Ignoruj");
    QTest::newRow("help") << int(QMessageBox::Help) << QStringLiteral("&Pomoc");
    QTest::newRow("save stays Qt's") << int(QMessageBox::Save) << QString();
    QTest::newRow("close stays Qt's") << int(QMessageBox::Close) << QString();
  }

  void qtStandardButtons() {
    QFETCH(int, button);
    QFETCH(QString, label);
    // The expected text is then whatever Qt shows with the platform translator taken out.
    if (label.isEmpty()) label = QtOwnText(QMessageBox::StandardButton(button));
    QMessageBox box;
    // The same int is cast to both enums, which relies on QMessageBox and QDialogButtonBox sharing
    // their standard-button values.
    box.setStandardButtons(QMessageBox::StandardButtons(button));
    QDialogButtonBox buttons{QDialogButtonBox::StandardButtons(button)};
    // This is verified before the dereference below, so a missing button fails the test instead of
    // crashing it.
    QVERIFY(box.button(QMessageBox::StandardButton(button)));
    QCOMPARE(box.button(QMessageBox::StandardButton(button))->text(), label);
    QCOMPARE(buttons.button(QDialogButtonBox::StandardButton(button))->text(), label);
  }

  // The GNOME and GTK themes word OK and Cancel their own way; they follow the records too.
  void translatorAnswers_data() {
    // The translator is asked directly under Qt's context names: only the listed theme texts
    // change, and anything else comes back as its source.
    QTest::addColumn<QByteArray>("context");
    QTest::addColumn<QByteArray>("source");
    QTest::addColumn<QString>("text");
    QTest::newRow("gnome ok") << QByteArray("QGnomeTheme") << QByteArray("&OK")
                              << QStringLiteral("&OK");
    QTest::newRow("gnome cancel") << QByteArray("QGnomeTheme") << QByteArray("&Cancel")
                                  << QStringLiteral("&Anuluj");
    QTest::newRow("gnome save stays")
        << QByteArray("QGnomeTheme") << QByteArray("&Save") << QStringLiteral("&Save");
    QTest::newRow("other context stays")
        << QByteArray("QInputDialog") << QByteArray("Cancel") << QStringLiteral("Cancel");
    QTest::newRow("input prompt stays")
        << QByteArray("QInputDialog") << QByteArray("Enter a value:")
        << QStringLiteral("Enter a value:");
  }

  void translatorAnswers() {
    QFETCH(QByteArray, context);
    QFETCH(QByteArray, source);
    QFETCH(QString, text);
    QCOMPARE(QCoreApplication::translate(context.constData(), source.constData()), text);
  }

  // The error box of a failed save shows the platform's English message with a Polish OK.
  void errorBoxOkButton() {
    // The thrown text has no closing full stop; the expected message has one, so the box adds it.
    const SeenDialog seen = OpenAndClick(
        [] { Application->ShowException(std::runtime_error("Unable to write to /x/a.ini")); },
        "&OK");
    QCOMPARE(seen.Buttons, QStringList{"&OK"});
    QCOMPARE(seen.Message, QStringLiteral("Unable to write to /x/a.ini."));
  }

  void platformErrors_data() {
    QTest::addColumn<Raiser>("raise");
    QTest::addColumn<QString>("message");
    const QString tabIndex = "Numer zakładki spoza zakresu";
    const QString bitmap = "Obraz bitmapy nie jest poprawny";
    const QString metafile = "Metaplik jest niepoprawny";
    // Index 3 with 3 tabs is past the end; 0 up to the count minus one is accepted (see
    // validInputRaisesNothing).
    QTest::newRow("tab index past the end") << Raiser([] { CheckTabIndex(3, 3); }) << tabIndex;
    QTest::newRow("negative tab index") << Raiser([] { CheckTabIndex(-1, 3); }) << tabIndex;
    QTest::newRow("tab position") << Raiser([] {
      // Left tabs with the buttons style are refused, while top with buttons and left with tabs
      // pass in validInputRaisesNothing.
      CheckTabPosition(tpLeft, tsButtons);
    }) << QStringLiteral("Pozycja zakładki niezgodna z bieżącym stylem zakładki");
    QTest::newRow("tab style") << Raiser([] {
      CheckTabStyle(tsFlatButtons, tpBottom);
    }) << QStringLiteral("Styl zakładki niezgodny z bieżącą pozycją zakładki");
    // It starts with BM like a bitmap file but has no valid body.
    QTest::newRow("bitmap") << Raiser([] { LoadGraphic("BM not a bitmap", gkBitmap); }) << bitmap;
    // Well-formed PNG bytes still fail when a bitmap is asked for.
    QTest::newRow("other format as bitmap")
        << Raiser([] { LoadGraphic(Encoded(SmallImage(), "PNG"), gkBitmap); }) << bitmap;
    QTest::newRow("icon") << Raiser([] { LoadGraphic("not an icon", gkIcon); })
                          << QStringLiteral("Obraz ikony nie jest poprawny");
    QTest::newRow("metafile") << Raiser([] { CheckMetafileBytes("not a metafile"); }) << metafile;
    QTest::newRow("metafile checksum")
        << Raiser([] { CheckMetafileBytes(PlaceableMetafile(false)); }) << metafile;
    QTest::newRow("short enhanced metafile")
        << Raiser([] { CheckMetafileBytes(EnhancedMetafile(87)); }) << metafile;
    QTest::newRow("pixel format") << Raiser([] {
      ConvertPixelFormat(SmallImage(), QImage::Format_Invalid);
    }) << QStringLiteral("Niepoprawny format w pikselach");
    // It has the opening bytes of a PNG, but the rest is broken.
    QTest::newRow("image") << Raiser([] { LoadGraphic("\x89PNG broken", gkImage); })
                           << QStringLiteral("Niepoprawny obraz");
  }

  void platformErrors() {
    QFETCH(Raiser, raise);
    QFETCH(QString, message);
    // The raiser runs through the application's handler, and what it throws must show in the error
    // box with a full stop added.
    const SeenDialog seen = OpenAndClick([&] { Application->InvokeHandler(raise); }, "&OK");
    QCOMPARE(seen.Message, message + '.');
    QCOMPARE(seen.Buttons, QStringList{"&OK"});
  }

  // These are the valid counterparts of the error rows; any throw here fails the test.
  void validInputRaisesNothing() {
    CheckTabIndex(0, 1);
    CheckTabIndex(2, 3);
    CheckTabPosition(tpTop, tsButtons);
    CheckTabPosition(tpLeft, tsTabs);
    CheckTabStyle(tsButtons, tpTop);
    CheckTabStyle(tsTabs, tpRight);
    CheckMetafileBytes(PlaceableMetafile(true));
    CheckMetafileBytes(EnhancedMetafile(88));
    // Each format is decoded back to the 3 by 2 size of SmallImage.
    QCOMPARE(LoadGraphic(Encoded(SmallImage(), "BMP"), gkBitmap).size(), QSize(3, 2));
    QCOMPARE(LoadGraphic(Encoded(SmallImage(), "ICO"), gkIcon).size(), QSize(3, 2));
    QCOMPARE(LoadGraphic(Encoded(SmallImage(), "PNG"), gkImage).size(), QSize(3, 2));
    QCOMPARE(ConvertPixelFormat(SmallImage(), QImage::Format_Mono).format(), QImage::Format_Mono);
  }
};

// The main creates the application object first, so the start-up installs the Polish texts before
// any test, and it turns off quitting on the last window so closing each dialog does not end the
// program.
OKNO_SUITE_TEST_MAIN(PolishTextsTest)
#include "polish_texts_test.moc"
