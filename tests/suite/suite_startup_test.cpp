// The suite start-up as the program runs it (from the application object's constructor):
// the default data folder, a second start-up doing nothing, the number and date formats
// staying fixed when the system's regional settings change, and the shutdown.
#include <QCoreApplication>
#include <QEvent>
#include <QLocale>
#include <QTest>

#include "platform/controls/t_application.h"
#include "platform/texts/res_strings.h"
#include "suite/suite_support.h"
#include "suite_test_main.h"

// QtCore's hook for standing in for the system locale. QtCore exports it but declares it
// only in its private headers, so it is declared here with room to spare for the real
// object. Creating or destroying one makes Qt read the system's regional settings afresh
// (on Linux the LC_ALL, LC_NUMERIC, LC_TIME and LANG variables), as it does when it learns
// that they have changed.
class QSystemLocale {
 public:
  QSystemLocale();
  ~QSystemLocale();

 private:
  alignas(16) unsigned char storage[64];
};

namespace {

// Changes the system's regional settings to the locale Name while the program runs: the
// process's locale variables change, Qt reads them again, and the application receives
// the locale-change notice.
void ChangeSystemLocale(const char* Name) {
  qputenv("LC_ALL", Name);
  { QSystemLocale reread; }
  QEvent change(QEvent::LocaleChange);
  QCoreApplication::sendEvent(QCoreApplication::instance(), &change);
}

QString ShortDate(const QLocale& locale) {
  return locale.toString(QDate(2024, 3, 9), QLocale::ShortFormat);
}

}  // namespace

class SuiteStartupTest : public QObject {
  Q_OBJECT

  // The warning caption's text at start, put back after the test that changes it.
  const char* warningAtStart = SMsgDlgWarning.Text;

 private slots:
  void startupNamesFolderAndStopsFormatReloading() {
    QCOMPARE(QString::fromStdString(DefaultDataFolder),
             QStringLiteral("BRELMOK/suite_startup_test"));
    QVERIFY(!IsSuiteFamilyExe());
    QVERIFY(!Application->UpdateFormatSettings);
  }

  void secondStartupDoesNothing() {
    const std::string folder = DefaultDataFolder;
    const std::string warning = LoadResString(SMsgDlgWarning);
    const bool update = Application->UpdateFormatSettings;
    DefaultDataFolder = "BRELMOK/changed";
    ReplaceResString(SMsgDlgWarning, "changed");
    Application->UpdateFormatSettings = true;
    SuiteStartup();
    const std::string folderAfter = DefaultDataFolder;
    const std::string warningAfter = LoadResString(SMsgDlgWarning);
    const bool updateAfter = Application->UpdateFormatSettings;
    DefaultDataFolder = folder;
    ReplaceResString(SMsgDlgWarning, warningAtStart);
    Application->UpdateFormatSettings = update;
    QCOMPARE(folderAfter, std::string("BRELMOK/changed"));
    QCOMPARE(warningAfter, std::string("changed"));
    QCOMPARE(updateAfter, true);
    QCOMPARE(LoadResString(SMsgDlgWarning), warning);
  }

  void formatsStayWhenSystemSettingsChange() {
    QCOMPARE(QLocale().toString(1.5), QStringLiteral("1.5"));
    const QString date = ShortDate(QLocale());
    ChangeSystemLocale("de_DE.UTF-8");
    QCOMPARE(QLocale::system().toString(1.5), QStringLiteral("1,5"));  // the change took
    QCOMPARE(QLocale().toString(1.5), QStringLiteral("1.5"));
    QCOMPARE(QLocale().toString(1234567), QStringLiteral("1,234,567"));
    QCOMPARE(ShortDate(QLocale()), date);
  }

  // The same change with reloading switched on reaches the formats: the check above would
  // see a start-up that failed to freeze them.
  void formatsFollowSystemWhenReloadingIsOn() {
    Application->UpdateFormatSettings = true;
    ChangeSystemLocale("de_DE.UTF-8");
    const QString number = QLocale().toString(1.5);
    Application->UpdateFormatSettings = false;
    QCOMPARE(number, QStringLiteral("1,5"));
  }

  void cleanup() {
    if (qgetenv("LC_ALL") == "en_US.UTF-8") return;
    const bool update = Application->UpdateFormatSettings;
    Application->UpdateFormatSettings = true;
    ChangeSystemLocale("en_US.UTF-8");
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    Application->UpdateFormatSettings = update;
  }

  // Last: the shutdown clears the folder name and lets a later start-up run again; the
  // Polish texts stay.
  void shutdownClearsStrings() {
    SuiteShutdown();
    QCOMPARE(DefaultDataFolder, std::string());
    QCOMPARE(LoadResString(SMsgDlgWarning), std::string("Ostrzeżenie"));
    SuiteShutdown();
    SuiteStartup();
    QCOMPARE(DefaultDataFolder, std::string("BRELMOK/suite_startup_test"));
  }
};

OKNO_SUITE_TEST_MAIN(SuiteStartupTest)
#include "suite_startup_test.moc"
