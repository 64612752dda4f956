#include <QApplication>
#include <QPushButton>
#include <QTest>
#include <QTreeWidget>
#include <filesystem>
#include <string>

#include "editor/settings/window_settings.h"
#include "editor/wine/file_choice_dialog.h"
#include "editor/wine/file_line.h"
#include "editor/wine/target_start.h"
#include "editor/wine/target_texts.h"
#include "editor/wine/window_target.h"
#include "platform/controls/t_application.h"
#include "platform/controls/t_bit_btn.h"
#include "support/modal_box.h"
#include "support/window_fixture.h"
#include "fixture_prefix.h"

// The window's part in the choice of the file: the line naming the file, the question
// when several exist, and the error box for a prefix that cannot serve.
class WineWindowTest : public QObject, private WindowFixture {
  Q_OBJECT

 private slots:
  void init() { SetUpConfig(); }
  void cleanup() {
    TearDown();
    SetTargetIniFileName("");
  }

  // The line sits in the strip the layout leaves free, shows the path and gives the whole
  // of it, with the prefix, to the tooltip and to screen readers; the save goes into the
  // prefix and makes BRELMOK\Tarnel there.
  void windowNamesTheFileItEdits() {
    const std::string prefix = config->path().toStdString() + "/prefix";
    WritePrefix(prefix, UserReg("\"C:\\\\users\\\\ola\\\\Dane aplikacji\"", ""));
    std::filesystem::create_directories(prefix + "/drive_c/users/ola/Dane aplikacji");
    qputenv("WINEPREFIX", QByteArray::fromStdString(prefix));
    const TargetStart start = StartWithTarget("", "", true);
    qunsetenv("WINEPREFIX");
    QCOMPARE(start.Status, 0);
    const std::string file =
        prefix + "/drive_c/users/ola/Dane aplikacji/BRELMOK/Tarnel/tarnel_fb.ini";
    QCOMPARE(start.Choice.File, file);
    Start();
    auto* line = form->findChild<FileLine*>("FileLbl");
    QVERIFY(line);
    QVERIFY(line->isVisible());
    QVERIFY(line->text().startsWith("Plik: "));
    QVERIFY(line->text().endsWith("tarnel_fb.ini"));
    const QString whole =
        QString::fromStdString("Plik ustawień: " + file + " (prefiks Wine " + prefix + ")");
    QCOMPARE(line->accessibleDescription(), whole);
    QCOMPARE(line->toolTip(), whole);
    for (QWidget* other : form->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly)) {
      if (other != line && other->isVisible()) {
        QVERIFY2(!other->geometry().intersects(line->geometry()), qPrintable(other->objectName()));
      }
    }
    TypeInto(form->Wse, "1300");
    QTest::mouseClick(form->SaveBtn, Qt::LeftButton);
    form->WaitForSave();
    QVERIFY(ReadBytes(file).value_or("").find("WIDTH=1300") != std::string::npos);
  }

  // Every file with its place and time; the first selected; the one chosen is returned.
  void questionListsEveryFileAndTakesTheChosenOne() {
    const std::vector<CandidateFile> files{{"/h/.config/BRELMOK/Tarnel/tarnel_fb.ini", "", 0},
                                           {"/h/.wine/x/tarnel_fb.ini", "/h/.wine", 86400}};
    FileChoiceDialog dialog(files);
    QCOMPARE(dialog.List->topLevelItemCount(), 2);
    QCOMPARE(dialog.List->topLevelItem(1)->text(0), QString("/h/.wine/x/tarnel_fb.ini"));
    QCOMPARE(dialog.List->topLevelItem(1)->text(1), QString("prefiks Wine /h/.wine"));
    QCOMPARE(dialog.List->topLevelItem(0)->text(1), QString("poza Wine"));
    QCOMPARE(dialog.List->topLevelItem(1)->text(2), QString::fromStdString(ChangeTime(86400)));
    QCOMPARE(dialog.Selected()->Path, files[0].Path);

    TargetStart start;
    start.Choice.Source = TargetSource::Several;
    start.Choice.Candidates = files;
    std::optional<int> status;
    WhileWatching([&] { status = FinishWindowTarget(start); },
                  [](QWidget* d) {
                    auto* question = qobject_cast<FileChoiceDialog*>(d);
                    question->List->setCurrentItem(question->List->topLevelItem(1));
                    QTest::mouseClick(question->ChooseBtn, Qt::LeftButton);
                  });
    QVERIFY(!status);
    QCOMPARE(FindTargetIniFileName(), files[1].Path);
    QCOMPARE(QString::fromStdString(TargetPlace()), QString("prefiks Wine /h/.wine"));

    WhileWatching([&] { status = FinishWindowTarget(start); },
                  [](QWidget* d) {
                    QTest::mouseClick(qobject_cast<FileChoiceDialog*>(d)->CloseBtn, Qt::LeftButton);
                  });
    QCOMPARE(status, std::optional<int>(0));
  }

  // A prefix that cannot serve: the error box names it, and the program ends with 1.
  void prefixThatCannotServeShowsTheErrorBox() {
    const TargetStart start = StartWithTarget("", config->path().toStdString(), true);
    QCOMPARE(start.Status, 1);
    std::optional<int> status;
    const SeenBox box = WatchModalBox([&] { status = FinishWindowTarget(start); });
    QVERIFY(box.shown);
    QCOMPARE(box.text, "„" + config->path() + "” nie jest prefiksem Wine: brak pliku user.reg.");
    QCOMPARE(status, std::optional<int>(1));
  }
};

int main(int argc, char** argv) {
  TApplication app(argc, argv);
  WineWindowTest test;
  return QTest::qExec(&test, argc, argv);
}

#include "wine_window_test.moc"
