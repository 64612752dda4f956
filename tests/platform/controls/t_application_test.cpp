// The application object: its life cycle with the units and the forms, the message
// loop, the error box and the handler guard, the locale it keeps, and the texts of the
// error box's title and message. Each test that needs the application object makes its
// own, so that its construction and destruction are under test too.
#include <QAbstractButton>
#include <QLocale>
#include <QMessageBox>
#include <QTest>
#include <QTimer>
#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/controls/t_application.h"
#include "platform/controls/t_form.h"
#include "platform/controls/units.h"
#include "support/modal_box.h"

namespace {

// Kept at namespace scope so argc and argv stay valid for every application object the tests
// create from them.
int gArgc = 1;
char gProgram[] = "t_application_test";
char* gArgv[] = {gProgram, nullptr};

// Ordered log of unit and form events, cleared in init() and compared whole against an expected
// sequence.
std::vector<std::string> gEvents;

void LogUnitStart() {
  // Logs "unit start early" if the unit starts before both the Application pointer and the Qt
  // application instance exist.
  gEvents.push_back(Application && QCoreApplication::instance() ? "unit start"
                                                                : "unit start early");
}

// Logs "unit stop late" if the unit stops after the Application pointer has already been cleared.
void LogUnitStop() { gEvents.push_back(Application ? "unit stop" : "unit stop late"); }

// Registration runs during static initialisation, before main; init() checks the result on every
// test.
const bool gUnitRegistered = RegisterUnit({LogUnitStart, LogUnitStop});

class LoggingForm : public TForm {
 public:
  ~LoggingForm() override { gEvents.push_back("form gone"); }
  bool throwOnCreate = false;

 protected:
  void FormCreate() override {
    // "create while shown" would reveal that FormCreate runs after the form became visible.
    gEvents.push_back(isVisible() ? "create while shown" : "create");
    if (throwOnCreate) throw std::runtime_error("Brak pliku");
  }
};

class ThrowingForm : public LoggingForm {
 public:
  // Setting the flag in the constructor makes every ThrowingForm throw from FormCreate.
  ThrowingForm() { throwOnCreate = true; }
};

}  // namespace

class TApplicationTest : public QObject {
  Q_OBJECT

 private slots:
  void init() {
    QVERIFY(gUnitRegistered);
    gEvents.clear();
  }

  // The rows pin which endings get a full stop: letters, digits, a slash and a question mark do. A
  // full stop, minus, exclamation mark, closing parenthesis, trailing space or empty text do not.
  // Slash and minus lie on either side of the full stop in ASCII.
  void errorBoxText_data() {
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("shown");
    QTest::newRow("letter") << "Unable to write to /x/a.ini"
                            << "Unable to write to /x/a.ini.";
    QTest::newRow("full stop already") << "Done."
                                       << "Done.";
    QTest::newRow("empty") << ""
                           << "";
    QTest::newRow("digit") << "Error 3"
                           << "Error 3.";
    QTest::newRow("slash, just above the full stop") << "a/"
                                                     << "a/.";
    QTest::newRow("minus, just below") << "a-"
                                       << "a-";
    QTest::newRow("exclamation mark") << "Stop!"
                                      << "Stop!";
    QTest::newRow("closing parenthesis") << "(x)"
                                         << "(x)";
    QTest::newRow("trailing space") << "a "
                                    << "a ";
    QTest::newRow("question mark") << "Why?"
                                   << "Why?.";
    QTest::newRow("Polish letter") << QString::fromUtf8("Błąd") << QString::fromUtf8("Błąd.");
  }

  void errorBoxText() {
    QFETCH(QString, message);
    QFETCH(QString, shown);
    QCOMPARE(ErrorBoxText(message), shown);
  }

  // The title is the file name cut at its first dot, with the first letter upper-cased and the
  // rest lower-cased. For example, "/opt/OKNO.TARNEL.exe" gives "OKNO", then "Okno". A dot in a
  // folder name is ignored, and a leading dot leaves nothing.
  void applicationTitleFor_data() {
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("title");
    QTest::newRow("lower case, no dot") << "/usr/bin/okno_tarnel"
                                        << "okno_tarnel";
    QTest::newRow("two dots") << "/opt/OKNO.TARNEL.exe"
                              << "Okno";
    QTest::newRow("mixed case") << "/opt/Okno_Tarnel"
                                << "Okno_tarnel";
    QTest::newRow("dot in a folder only") << "/opt/v1.2/OKNO"
                                          << "Okno";
    QTest::newRow("Polish letters")
        << QString::fromUtf8("/opt/ŻÓŁW.bin") << QString::fromUtf8("Żółw");
    QTest::newRow("no folder") << "Prog.x"
                               << "Prog";
    QTest::newRow("leading dot") << "/opt/.hidden"
                                 << "";
    QTest::newRow("empty") << ""
                           << "";
  }

  void applicationTitleFor() {
    QFETCH(QString, path);
    QFETCH(QString, title);
    QCOMPARE(ApplicationTitleFor(path), title);
  }

  // Expected order: units start in Initialize, then both forms are created. The forms are deleted
  // when the application goes out of scope, and only then do the units stop. The first form
  // created stays the main form, and CreateForm does not show it.
  void lifeCycleRunsUnitsAndOwnsTheForms() {
    LoggingForm* first = nullptr;
    LoggingForm* second = nullptr;
    {
      TApplication app(gArgc, gArgv);
      QCOMPARE(Application, &app);
      app.Initialize();
      app.CreateForm(first);
      QVERIFY(first);
      QCOMPARE(app.MainForm(), first);
      app.CreateForm(second);
      QCOMPARE(app.MainForm(), first);
      QVERIFY(!first->isVisible());
    }
    QCOMPARE(Application, nullptr);
    const std::vector<std::string> expected{"unit start", "create",    "create",
                                            "form gone",  "form gone", "unit stop"};
    QCOMPARE(gEvents, expected);
  }

  // Deleting the form by hand clears MainForm. The application's destructor must then not delete
  // it a second time.
  void formAlreadyDeletedIsNotDeletedAgain() {
    TApplication app(gArgc, gArgv);
    LoggingForm* form = nullptr;
    app.CreateForm(form);
    delete form;
    QCOMPARE(app.MainForm(), nullptr);
  }

  void runShowsTheMainWindowAndEndsWhenItCloses() {
    TApplication app(gArgc, gArgv);
    // With no forms, Run returns 0 at once.
    QCOMPARE(app.Run(), 0);
    LoggingForm* form = nullptr;
    app.CreateForm(form);
    bool shownInLoop = false;
    QTimer::singleShot(0, form, [&] {
      shownInLoop = form->isVisible();
      form->close();
    });
    // The ten-second timer exits with 1, so a loop that never ends fails the comparison instead of
    // hanging the suite.
    QTimer::singleShot(10000, &app, [] { QCoreApplication::exit(1); });
    QCOMPARE(app.Run(), 0);
    QVERIFY(shownInLoop);
  }

  void errorInFormCreateIsShownAndTheFormLives() {
    TApplication app(gArgc, gArgv);
    ThrowingForm* form = nullptr;
    // The exception escapes FormCreate but is caught and shown. Its message gains a full stop, and
    // the form still exists and is the main form.
    const SeenBox seen = WatchModalBox([&] { app.CreateForm(form); });
    QVERIFY(seen.shown);
    QCOMPARE(seen.text, QString("Brak pliku."));
    QVERIFY(form);
    QCOMPARE(app.MainForm(), form);
  }

  void showExceptionShowsThePlainMessageOverTheActiveWindow() {
    TApplication app(gArgc, gArgv);
    LoggingForm* form = nullptr;
    app.CreateForm(form);
    form->show();
    form->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(form));
    // The markup must reach the box as plain text, not be rendered. The title comes from argv[0],
    // and the box's parent is the active form.
    const std::runtime_error error(u8"<b>Błąd</b> zapisu");
    const SeenBox seen = WatchModalBox([&] { app.ShowException(error); });
    QVERIFY(seen.shown);
    QCOMPARE(seen.title, QString("t_application_test"));
    QCOMPARE(seen.text, QString::fromUtf8("<b>Błąd</b> zapisu."));
    QCOMPARE(seen.format, Qt::PlainText);
    QCOMPARE(seen.icon, QMessageBox::Critical);
    QCOMPARE(seen.buttons, QMessageBox::StandardButtons(QMessageBox::Ok));
    QCOMPARE(seen.parent, form);
    // Polls until the form is active again after the box closes.
    QTRY_VERIFY(form->isActiveWindow());
  }

  // Code 0 throws nothing, 1 throws a std::exception, and 2 throws an int that is not an
  // exception.
  void invokeHandlerCatchesEveryError_data() {
    QTest::addColumn<int>("thrown");
    QTest::addColumn<bool>("viaFreeFunction");
    QTest::addColumn<bool>("boxShown");
    QTest::addColumn<QString>("text");
    QTest::newRow("nothing") << 0 << false << false << "";
    QTest::newRow("std::exception") << 1 << false << true << "Unable to write to /a.ini.";
    QTest::newRow("anything else") << 2 << false << true << "Unknown error.";
    QTest::newRow("free function, nothing") << 0 << true << false << "";
    QTest::newRow("free function, std::exception")
        << 1 << true << true << "Unable to write to /a.ini.";
  }

  void invokeHandlerCatchesEveryError() {
    QFETCH(int, thrown);
    QFETCH(bool, viaFreeFunction);
    QFETCH(bool, boxShown);
    QFETCH(QString, text);
    TApplication app(gArgc, gArgv);
    int runs = 0;
    const std::function<void()> handler = [&] {
      ++runs;
      if (thrown == 1) throw std::runtime_error("Unable to write to /a.ini");
      if (thrown == 2) throw 42;
    };
    const SeenBox seen = WatchModalBox([&] {
      if (viaFreeFunction)
        InvokeHandler(handler);
      else
        app.InvokeHandler(handler);
    });
    // The handler runs exactly once whether or not it throws.
    QCOMPARE(runs, 1);
    QCOMPARE(seen.shown, boxShown);
    if (boxShown) QCOMPARE(seen.text, text);
  }

  void localeFollowsTheSystemOnlyWhileUpdateFormatSettings() {
    // Picks a locale that differs from the system one: Swahili, or German when the system already
    // uses Swahili.
    const QLocale other(QLocale::system().language() == QLocale::Swahili ? "de_DE" : "sw_KE");
    QLocale::setDefault(other);
    TApplication app(gArgc, gArgv);
    // Constructing the application replaces the preset default locale with the system one.
    QCOMPARE(QLocale().name(), QLocale::system().name());
    QVERIFY(QLocale().name() != other.name());

    QLocale::setDefault(other);
    QEvent changed(QEvent::LocaleChange);
    QCoreApplication::sendEvent(QCoreApplication::instance(), &changed);
    QCOMPARE(QLocale().name(), QLocale::system().name());

    app.UpdateFormatSettings = false;
    QLocale::setDefault(other);
    QCoreApplication::sendEvent(QCoreApplication::instance(), &changed);
    // With UpdateFormatSettings off, a LocaleChange event leaves the default locale alone.
    QCOMPARE(QLocale().name(), other.name());
    // Restores the system locale so later tests start from it.
    QLocale::setDefault(QLocale::system());
  }
};

int main(int argc, char** argv) {
  TApplicationTest test;
  return QTest::qExec(&test, argc, argv);
}

#include "t_application_test.moc"
