// Executable names and the default data folders they give.
#include <QLocale>
#include <QTest>

#include "suite/suite_startup.h"

class SuiteNamesTest : public QObject {
  Q_OBJECT

 private slots:
  // Each row gives an executable path, whether it counts as one of the suite's family names, and
  // the data folder expected for it. Every family name maps to "BRELMOK/Tarnel". Any other name
  // keeps its own case and loses only its last extension and any folder part, so "a.b.c" gives
  // "BRELMOK/a.b".
  void defaultDataFolder_data() {
    QTest::addColumn<QByteArray>("exePath");
    QTest::addColumn<bool>("family");
    QTest::addColumn<QByteArray>("folder");
    const QByteArray tarnel = "BRELMOK/Tarnel";
    QTest::newRow("project name") << QByteArray("okno_tarnel") << true << tarnel;
    QTest::newRow("full path") << QByteArray("/usr/bin/okno_tarnel") << true << tarnel;
    QTest::newRow("upper case") << QByteArray("TARNELX.EXE") << true << tarnel;
    QTest::newRow("lower case") << QByteArray("xvordelka.exe") << true << tarnel;
    QTest::newRow("mixed case") << QByteArray("XVorDelka.Exe") << true << tarnel;
    QTest::newRow("no extension") << QByteArray("galderis") << true << tarnel;
    QTest::newRow("marker in extension") << QByteArray("report.tarnel") << true << tarnel;
    QTest::newRow("non-ASCII before marker") << QByteArray("żółw_tarnel.bin") << true << tarnel;
    QTest::newRow("bytes that are not UTF-8") << QByteArray("\xff\xfeGalderis") << true << tarnel;
    QTest::newRow("other program")
        << QByteArray("report.exe") << false << QByteArray("BRELMOK/report");
    QTest::newRow("case kept") << QByteArray("Raport.Exe") << false << QByteArray("BRELMOK/Raport");
    QTest::newRow("marker only in folder")
        << QByteArray("/opt/tarnel/report.exe") << false << QByteArray("BRELMOK/report");
    QTest::newRow("none") << QByteArray("noext") << false << QByteArray("BRELMOK/noext");
    QTest::newRow("last dot") << QByteArray("a.b.c") << false << QByteArray("BRELMOK/a.b");
    QTest::newRow("dot in folder only")
        << QByteArray("/opt/v1.2/noext") << false << QByteArray("BRELMOK/noext");
    // The dot ends the name before the marker is complete, so the row is not a family name and its
    // folder is "BRELMOK/tar".
    QTest::newRow("marker split by dot")
        << QByteArray("tar.nel") << false << QByteArray("BRELMOK/tar");
    QTest::newRow("non-ASCII letters")
        << QByteArray("raport_źródło.exe") << false << QByteArray("BRELMOK/raport_źródło");
    // The row expects "ł" not to be read as "l", so the name does not match.
    QTest::newRow("look-alike letter")
        << QByteArray("vordełka") << false << QByteArray("BRELMOK/vordełka");
  }

  void defaultDataFolder() {
    QFETCH(QByteArray, exePath);
    QFETCH(bool, family);
    QFETCH(QByteArray, folder);
    // Both checks use the same path, so each row pins down the name match and the folder together.
    QCOMPARE(IsSuiteFamilyName(exePath.toStdString()), family);
    QCOMPARE(QByteArray::fromStdString(DefaultDataFolderFor(exePath.toStdString())), folder);
  }

  // A Turkish locale's upper case of i is a dotted capital; the markers must still match.
  void markersUnderTurkishLocale() {
    // The default locale is saved here and put back before QVERIFY, so a failed check does not
    // leave the Turkish locale in place for the tests that run after it.
    const QLocale previous;
    QLocale::setDefault(QLocale(QLocale::Turkish, QLocale::Turkey));
    const bool found = IsSuiteFamilyName("galderis") && IsSuiteFamilyName("tarnel");
    QLocale::setDefault(previous);
    QVERIFY(found);
  }
};

QTEST_APPLESS_MAIN(SuiteNamesTest)
#include "suite_names_test.moc"
