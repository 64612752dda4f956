// The settings window driven as a user would: real key and mouse events against a
// settings file in a temporary per-user configuration folder.
#include <fcntl.h>
#include <sys/file.h>
#include <QAbstractButton>
#include <QLabel>
#include <QMessageBox>
#include <QProcess>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <chrono>
#include <fstream>
#include <memory>
#include <sstream>

#include "editor/preview/placement_note.h"
#include "editor/settings/window_settings.h"
#include "editor/window/okno_tarnel_u.h"
#include "editor/window/window_save.h"
#include "platform/controls/t_application.h"
#include "platform/controls/t_bit_btn.h"
#include "platform/controls/t_combo_box.h"
#include "platform/controls/t_spin_edit.h"
#include "platform/profile/ini_file.h"
#include "support/child_process.h"
#include "support/cut_write.h"
#include "support/ini_test_util.h"
#include "support/lock_wait.h"
#include "support/modal_box.h"
#include "support/window_fixture.h"

namespace {

std::string ReadFile(const QString& path) {
  std::ifstream in(path.toStdString(), std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

void WriteFile(const QString& path, const std::string& bytes) {
  WriteBytes(path.toStdString(), bytes);
}

// Counts the paint events of the objects it filters.
struct PaintCount : QObject {
  bool eventFilter(QObject*, QEvent* event) override {
    count += event->type() == QEvent::Paint;
    return false;
  }
  int count = 0;
};

}  // namespace

class WindowTest : public QObject, private WindowFixture {
  Q_OBJECT

 private:
  QString Folder() const { return config->path() + "/BRELMOK/Tarnel"; }
  QString File() const { return Folder() + "/tarnel_fb.ini"; }
  std::string Key(const char* key) const {
    return GetPrivateProfileString("MAINWINDOW", key, "<none>", File().toStdString());
  }

  void PrepareFile(const std::string& bytes) {
    QDir().mkpath(Folder());
    WriteFile(File(), bytes);
  }

  // Holds the settings file's lock in a child process until the guard goes.
  ChildGuard HoldLock() {
    int ready[2];
    if (pipe(ready) != 0) return ChildGuard(-1);
    const std::string file = File().toStdString();
    ChildGuard holder = StartChild([&] {
      const int fd = open(file.c_str(), O_RDONLY);
      flock(fd, LOCK_EX);
      (void)!write(ready[1], "r", 1);
      pause();
    });
    close(ready[1]);
    char c;
    if (read(ready[0], &c, 1) != 1) holder.Kill();
    close(ready[0]);
    return holder;
  }

  QList<int> Shown() const {
    return {form->Wse->Value(), form->Hse->Value(), form->LeftSe->Value(), form->Topse->Value(),
            form->StateCb->ItemIndex()};
  }

 private slots:
  void init() { SetUpConfig(); }
  void cleanup() {
    TearDown();
    SetReadsPutBack(true);
  }

  void layoutMatchesTheTable() {
    Start();
    QCOMPARE(form->windowTitle(), QString("Okno pakietu Tarnel FB"));
    QCOMPARE(form->size(), QSize(534, 243));
    QCOMPARE(form->font().pixelSize(), 12);
    QCOMPARE(form->font().families().value(0), QString("Tahoma"));
    QVERIFY(!form->testAttribute(Qt::WA_WState_Hidden));

    struct Row {
      QWidget* control;
      QRect geometry;
      QString caption;
    };
    const Row rows[] = {
        {form->Label1, {40, 39, 54, 14}, "Szerokość"},
        {form->Label2, {176, 39, 54, 14}, "Wysokość"},
        {form->Label3, {271, 134, 31, 14}, "pikseli"},
        {form->Label4, {40, 114, 49, 14}, "Od lewej"},
        {form->Label5, {176, 114, 48, 14}, "Od  góry"},
        {form->Label6, {40, 176, 55, 14}, "Stan okna"},
        {form->Wse, {40, 60, 89, 23}, {}},
        {form->Hse, {176, 60, 89, 23}, {}},
        {form->LeftSe, {40, 131, 89, 23}, {}},
        {form->Topse, {176, 131, 89, 23}, {}},
        {form->BitBtn1, {357, 23, 120, 25}, "&Zamknij"},
        {form->SaveBtn, {357, 91, 120, 25}, "Zapisz"},
        {form->RestoreBtn, {357, 155, 169, 25}, "&Przywróć domyślne"},
        {form->StateCb, {40, 193, 145, 22}, {}},
        // Added in the free room between "Zapisz" and the restore button.
        {form->MouseBtn, {357, 123, 120, 25}, "Ustaw &myszą…"},
        // Added in the free room between "&Zamknij" and "Zapisz".
        {form->GrabBtn, {357, 57, 169, 25}, "Pobierz z okna &Tarnel FB"},
    };
    for (const auto& row : rows) {
      if (auto label = qobject_cast<QLabel*>(row.control)) {
        // Captions keep their place and grow to their text when the font is wider.
        QCOMPARE(label->text(), row.caption);
        QCOMPARE(label->pos(), row.geometry.topLeft());
        QVERIFY(label->width() >= row.geometry.width());
        QVERIFY(label->height() >= row.geometry.height());
        QVERIFY(label->width() >= label->sizeHint().width());
        continue;
      }
      QCOMPARE(row.control->geometry(), row.geometry);
      if (auto button = qobject_cast<QAbstractButton*>(row.control))
        QCOMPARE(button->text(), row.caption);
    }

    QCOMPARE(QList<int>({form->Wse->MinValue(), form->Wse->MaxValue(), form->Hse->MinValue(),
                         form->Hse->MaxValue(), form->LeftSe->MinValue(), form->LeftSe->MaxValue(),
                         form->Topse->MinValue(), form->Topse->MaxValue()}),
             QList<int>({400, 4000, 200, 4000, 0, 0, 0, 0}));
    QCOMPARE(form->BitBtn1->Kind(), bkClose);
    QCOMPARE(form->SaveBtn->Kind(), bkOK);
    QVERIFY(form->SaveBtn->isDefault());
    QVERIFY(!form->BitBtn1->icon().isNull());
    QVERIFY(!form->SaveBtn->icon().isNull());
    QCOMPARE(form->RestoreBtn->icon().availableSizes().value(0), QSize(21, 17));
    QVERIFY(!form->StateCb->isEditable());
    QCOMPARE(form->StateCb->count(), 3);
    QCOMPARE(form->StateCb->itemText(0), QString("Normal"));
    QCOMPARE(form->StateCb->itemText(1), QString("Minimized"));
    QCOMPARE(form->StateCb->itemText(2), QString("Maximized"));

    // Tab order, followed with the Tab key from the first field round to it again; the
    // placing button comes after the others.
    const QList<QWidget*> order = {form->Wse,      form->Hse,     form->LeftSe,     form->Topse,
                                   form->BitBtn1,  form->SaveBtn, form->RestoreBtn, form->StateCb,
                                   form->MouseBtn, form->Wse};
    form->Wse->setFocus();
    for (int i = 1; i < order.size(); ++i) {
      QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
      QCOMPARE(QApplication::focusWidget(), order[i]);
    }
  }

  void firstStartShowsDefaultsAndCreatesOnlyTheFolder() {
    Start();
    QCOMPARE(Shown(), QList<int>({1150, 900, 0, 0, 0}));
    QCOMPARE(form->StateCb->currentText(), QString("Normal"));
    QVERIFY(QFileInfo(Folder()).isDir());
    QVERIFY(!QFileInfo::exists(File()));
  }

  void outOfRangeSizesAreClampedAndSavedClamped() {
    PrepareFile("[MAINWINDOW]\r\nWIDTH=100\r\nHEIGHT=5000\r\n");
    Start();
    QCOMPARE(form->Wse->text(), QString("400"));
    QCOMPARE(form->Hse->text(), QString("4000"));
    Click(form->SaveBtn);
    QCOMPARE(ReadFile(File()),
             std::string("[MAINWINDOW]\r\nWIDTH=400\r\nHEIGHT=4000\r\nLEFT=0\r\nTOP=0\r\n"
                         "STATE=0\r\n"));
  }

  void typedWidthIsClampedOnLeavingButSavedAsTypedOnEnter() {
    Start();
    TypeInto(form->Wse, "5000");
    QTest::keyClick(form->Wse, Qt::Key_Tab);
    QCOMPARE(form->Wse->text(), QString("4000"));

    TypeInto(form->Wse, "5000");
    QTest::keyClick(form->Wse, Qt::Key_Return);
    form->WaitForSave();
    QCOMPARE(Key("WIDTH"), std::string("5000"));
    QCOMPARE(QApplication::focusWidget(), form->Wse);
    QCOMPARE(form->Wse->text(), QString("5000"));
    QVERIFY(form->isVisible());
  }

  void emptiedFieldsSaveTheirMinimum() {
    PrepareFile("[MAINWINDOW]\r\nWIDTH=800\r\nHEIGHT=600\r\nLEFT=30\r\nTOP=40\r\n");
    Start();
    TypeInto(form->Hse, "");
    TypeInto(form->LeftSe, "");
    QCOMPARE(form->Hse->text(), QString());
    Click(form->SaveBtn);
    QCOMPARE(Key("HEIGHT"), std::string("200"));
    QCOMPARE(Key("LEFT"), std::string("0"));
    QCOMPARE(Key("WIDTH"), std::string("800"));
    QCOMPARE(Key("TOP"), std::string("40"));
  }

  void minimizedIsSavedAsNormal() {
    Start();
    form->StateCb->setFocus();
    QTest::keyClick(form->StateCb, Qt::Key_Down);
    QCOMPARE(form->StateCb->currentText(), QString("Minimized"));
    Click(form->SaveBtn);
    QCOMPARE(Key("STATE"), std::string("0"));

    Start();
    QCOMPARE(form->StateCb->ItemIndex(), 0);
  }

  void unknownStateShowsNoChoiceAndSavesMinusOne() {
    PrepareFile("[MAINWINDOW]\nSTATE=5\n");
    Start();
    QCOMPARE(form->StateCb->ItemIndex(), -1);
    QCOMPARE(form->StateCb->currentText(), QString());
    Click(form->SaveBtn);
    QCOMPARE(Key("STATE"), std::string("-1"));
  }

  void restoreThenCloseLeavesTheFileUnchanged() {
    const std::string bytes = "[MAINWINDOW]\nWIDTH=1600\nHEIGHT=1000\nLEFT=-8\nTOP=-8\nSTATE=2\n";
    PrepareFile(bytes);
    Start();
    QCOMPARE(Shown(), QList<int>({1600, 1000, -8, -8, 2}));
    Click(form->RestoreBtn);
    QCOMPARE(Shown(), QList<int>({1150, 900, 0, 0, 0}));
    Click(form->BitBtn1);
    QVERIFY(!form->isVisible());
    QCOMPARE(ReadFile(File()), bytes);
  }

  void acceleratorsWorkWithAlt() {
    PrepareFile("[MAINWINDOW]\nWIDTH=1600\n");
    Start();
    form->Hse->setFocus();
    QTest::keyClick(form.get(), Qt::Key_P, Qt::AltModifier);
    QCOMPARE(form->Wse->Value(), 1150);
    QTest::keyClick(form.get(), Qt::Key_Z, Qt::AltModifier);
    QVERIFY(!form->isVisible());
  }

  void enterOnAnotherButtonPressesThatButtonAndEscapeDoesNothing() {
    PrepareFile("[MAINWINDOW]\nWIDTH=1600\n");
    const std::string bytes = ReadFile(File());
    Start();
    QTest::keyClick(form->Wse, Qt::Key_Escape);
    QVERIFY(form->isVisible());
    QCOMPARE(form->Wse->Value(), 1600);

    form->RestoreBtn->setFocus();
    QTest::keyClick(form->RestoreBtn, Qt::Key_Return);
    QCOMPARE(form->Wse->Value(), 1150);
    QCOMPARE(ReadFile(File()), bytes);
    QTest::keyClick(form->RestoreBtn, Qt::Key_Escape);
    QVERIFY(form->isVisible());
  }

  void negativePositionsAreShownAndStoredUnchanged() {
    PrepareFile("[MAINWINDOW]\nLEFT=-200\nTOP=-1920\n");
    Start();
    QCOMPARE(form->LeftSe->text(), QString("-200"));
    QCOMPARE(form->Topse->text(), QString("-1920"));
    TypeInto(form->LeftSe, "-300");
    Click(form->SaveBtn);
    QCOMPARE(Key("LEFT"), std::string("-300"));
    QCOMPARE(Key("TOP"), std::string("-1920"));
  }

  void savingCreatesTheDeletedFolderAgain() {
    Start();
    QVERIFY(QDir(config->path() + "/BRELMOK").removeRecursively());
    Click(form->SaveBtn);
    QCOMPARE(Key("WIDTH"), std::string("1150"));
  }

  void failedSaveShowsTheErrorBoxAndKeepsTheWindow() {
    Start();
    QVERIFY(QDir().mkpath(File()));  // a folder where the file should be

    const SeenBox seen = WatchModalBox([&] { Click(form->SaveBtn); });

    QVERIFY(seen.shown);
    QCOMPARE(seen.title, Application->Title());
    QCOMPARE(seen.title, QFileInfo(QCoreApplication::applicationFilePath()).fileName());
    QCOMPARE(seen.text, "Unable to write to " + File() + ".");
    QCOMPARE(seen.icon, QMessageBox::Critical);
    QCOMPARE(seen.buttons, QMessageBox::StandardButtons(QMessageBox::Ok));
    QVERIFY(form->isVisible());

    // The window is still usable: once the obstacle is gone, the next save succeeds.
    QVERIFY(QDir(File()).removeRecursively());
    TypeInto(form->Wse, "1280");
    Click(form->SaveBtn);
    QCOMPARE(Key("WIDTH"), std::string("1280"));
  }

  // The command line's --file: the window reads and saves the named file, and the user's
  // own folder is not created.
  void namedFileIsReadAndSaved() {
    const QString named = config->path() + "/skel.ini";
    WriteFile(named, "[MAINWINDOW]\nWIDTH=1600\n");
    SetTargetIniFileName(named.toStdString());
    Start();
    QCOMPARE(form->Wse->Value(), 1600);
    TypeInto(form->Hse, "1000");
    Click(form->SaveBtn);
    SetTargetIniFileName("");
    QCOMPARE(ReadFile(named), std::string("[MAINWINDOW]\nWIDTH=1600\nHEIGHT=1000\nLEFT=0\nTOP=0\n"
                                          "STATE=0\n"));
    QVERIFY(!QDir(config->path() + "/BRELMOK").exists());
  }

  // An administrator's --set while the window saves: the two take turns on the file's
  // lock, so the file ends as one order or the other of the two saves made it, whole.
  void commandLineSetRacesTheWindowsSave() {
    const std::string start = "; kept\r\n[MAINWINDOW]\r\nWIDTH=1500\r\nSTATE=1\r\n[X]\r\nTOP=9\r\n";
    PrepareFile(start);
    Start();
    QTemporaryDir scratch;
    int setFirst = 0;
    for (int round = 1; round <= 12; ++round) {
      WriteFile(File(), start);
      // Every field differs from the round before, so that each counts as the user's
      // and keeps its value when the window follows the file's changes.
      const WindowSettings window{1000 + round, 700 + round, round, -round,
                                  round % 2 ? wsMaximized : wsNormal};
      WindowSettingsChange set;
      set.Top = 100 + round;
      set.Width = 2000 + round;
      // The two orders, made one after the other on copies.
      std::string orders[2];
      for (int order = 0; order < 2; ++order) {
        const std::string copy = scratch.filePath("copy.ini").toStdString();
        WriteFile(QString::fromStdString(copy), start);
        if (order == 0) WriteWindowSettingsChange(copy, set);
        WriteWindowSettings(copy, window);
        if (order == 1) WriteWindowSettingsChange(copy, set);
        orders[order] = ReadFile(QString::fromStdString(copy));
      }

      form->Wse->SetValue(window.Width);
      form->Hse->SetValue(window.Height);
      form->LeftSe->SetValue(window.Left);
      form->Topse->SetValue(window.Top);
      form->StateCb->SetItemIndex(window.State);
      QProcess admin;
      admin.start(OKNO_TARNEL_EXE,
                  {"--set", QString("TOP=%1").arg(*set.Top), QString("width=%1").arg(*set.Width)});
      QVERIFY(admin.waitForStarted());
      // The program takes some milliseconds to start; the window's save falls before,
      // into or after the command's.
      QTest::qWait(round * 5 % 60);
      Click(form->SaveBtn);
      QVERIFY(admin.state() == QProcess::NotRunning || admin.waitForFinished());
      QCOMPARE(admin.exitStatus(), QProcess::NormalExit);
      QCOMPARE(admin.exitCode(), 0);
      const std::string result = ReadFile(File());
      QVERIFY2(result == orders[0] || result == orders[1], result.c_str());
      setFirst += result == orders[0];
    }
    qInfo("the command saved first in %d of 12 rounds", setFirst);
  }

  // The save runs off the window's thread: while another program holds the file's lock,
  // the window takes input and shows the busy cursor, and a second Zapisz or Enter does
  // nothing. Once the lock is free the first save ends; what was typed meanwhile stays
  // in its field as the user's change.
  void saveWaitingForTheLockLeavesTheWindowFree() {
    PrepareFile("[MAINWINDOW]\r\nWIDTH=1600\r\nHEIGHT=900\r\n");
    Start();
    TypeInto(form->Wse, "1280");
    ChildGuard holder = HoldLock();
    QVERIFY(holder.Pid() > 0);

    QTest::mouseClick(form->SaveBtn, Qt::LeftButton);
    QVERIFY(form->Saving());
    QTRY_VERIFY(QApplication::overrideCursor() &&
                QApplication::overrideCursor()->shape() == Qt::BusyCursor);
    PaintCount paints;
    form->installEventFilter(&paints);
    form->update();
    QTRY_VERIFY(paints.count > 0);
    TypeInto(form->Hse, "1000");
    QCOMPARE(form->Hse->Value(), 1000);
    QTest::mouseClick(form->SaveBtn, Qt::LeftButton);
    QTest::keyClick(form->Hse, Qt::Key_Return);
    QVERIFY(form->Saving());

    holder.Kill();
    QTRY_VERIFY(!form->Saving());
    QVERIFY(!QApplication::overrideCursor());
    QCOMPARE(ReadFile(File()), std::string("[MAINWINDOW]\r\nWIDTH=1280\r\nHEIGHT=900\r\nLEFT=0\r\n"
                                           "TOP=0\r\nSTATE=0\r\n"));
    QCOMPARE(form->Hse->Value(), 1000);
    Click(form->SaveBtn);
    QCOMPARE(Key("HEIGHT"), std::string("1000"));
  }

  // Another program holds the file's lock for longer than a save waits: the error box
  // says in Polish that another program holds the file, and the file is unchanged. A
  // window closed while the save waits closes once the box has been shown.
  void saveWhileAnotherProgramHoldsTheLockSaysSo() {
    PrepareFile("[MAINWINDOW]\r\nWIDTH=1600\r\n");
    Start();
    TypeInto(form->Wse, "1280");
    const LockWaitGuard shortWait(std::chrono::milliseconds(300));
    ChildGuard holder = HoldLock();
    QVERIFY(holder.Pid() > 0);
    const QString locked = QString::fromStdString(FileLockedMessage(File().toStdString()));

    SeenBox seen = WatchModalBox([&] { Click(form->SaveBtn); });
    QVERIFY(seen.shown);
    QCOMPARE(seen.text, locked);
    QVERIFY(!QApplication::overrideCursor());
    QCOMPARE(Key("WIDTH"), std::string("1600"));

    seen = WatchModalBox([&] {
      QTest::mouseClick(form->SaveBtn, Qt::LeftButton);
      QVERIFY(form->Saving());
      form->close();
      QVERIFY(!form->Saving());
    });
    QVERIFY(seen.shown);
    QCOMPARE(seen.text, locked);
    QVERIFY(!form->isVisible());
    QCOMPARE(Key("WIDTH"), std::string("1600"));

    holder.Kill();
    Start();
    TypeInto(form->Wse, "1280");
    Click(form->SaveBtn);
    QCOMPARE(Key("WIDTH"), std::string("1280"));
  }

  // The disk reports an error when the folder is flushed after the new content is in
  // place: the error box says in Polish that the values are saved, and they are.
  void folderFlushErrorAfterTheSaveSaysTheValuesAreSaved() {
    PrepareFile("[MAINWINDOW]\r\nWIDTH=1600\r\n");
    Start();
    TypeInto(form->Wse, "1280");
    CallsGuard guard;
    AtomicFileSystemCalls().Fsync = [](int fd) {
      struct stat st {};
      if (fstat(fd, &st) == 0 && S_ISDIR(st.st_mode)) {
        errno = EIO;
        return -1;
      }
      return fsync(fd);
    };
    const SeenBox seen = WatchModalBox([&] { Click(form->SaveBtn); });
    QVERIFY(seen.shown);
    QCOMPARE(seen.text, QString::fromStdString(FolderFlushMessage(File().toStdString())));
    QCOMPARE(Key("WIDTH"), std::string("1280"));
    QVERIFY(form->isVisible());
    // The saved values are the file's baseline: the width follows the file again.
    WriteFile(File(), "[MAINWINDOW]\r\nWIDTH=1500\r\n");
    QTRY_COMPARE(form->Wse->Value(), 1500);
  }

  // A write in place cut before the window opens: the window shows the values as the
  // file holds them with a note, writes nothing and leaves the copy; its save puts the
  // old version back and then saves, keeping everything else.
  void cutWriteIsNotedAndLeftForTheNextSave() {
    const auto content = [](const std::string& width) {
      std::string text = "[MAINWINDOW]\r\nWIDTH=" + width + "\r\n";
      for (int i = 0; i < 600; ++i) text += "[Doc" + std::to_string(i) + "]\r\nPath=f.fb\r\n";
      return text;
    };
    PrepareFile(content("1600"));
    const std::string file = File().toStdString();
    QCOMPARE(link(file.c_str(), (file + ".second").c_str()), 0);
    InChild([&] {
      AtomicFileSystemCalls().Pwritev = WriteTwoPagesAndEnd;
      WriteWindowSettingsChange(file, {999, {}, {}, {}, {}});
      return std::string();
    });
    const std::string torn = ReadFile(File());
    QVERIFY(torn != content("1600"));
    SetReadsPutBack(false);  // as the program's window does
    Start();
    QCOMPARE(form->Wse->Value(), 999);
    const auto* note = form->findChild<PlacementNoteLine*>();
    QVERIFY(note);
    QVERIFY2(note->isVisible(), qPrintable(note->Text()));
    QVERIFY2(note->Text().contains(QString::fromUtf8("mógł zostać przerwany")),
             qPrintable(note->Text()));
    QVERIFY(ReadFile(File()) == torn);
    const SeenBox seen = WatchModalBox([&] { Click(form->SaveBtn); });
    QVERIFY2(!seen.shown, qPrintable(seen.text));
    // The save puts the old version back first; the width the window read from the cut
    // write was not the user's, so the old version's stays.
    const std::string saved = ReadFile(File()), sections = content("").substr(22);
    QCOMPARE(Key("WIDTH"), std::string("1600"));
    QVERIFY(saved.size() > sections.size() &&
            saved.compare(saved.size() - sections.size(), sections.size(), sections) == 0);
  }
};

int main(int argc, char** argv) {
  TApplication app(argc, argv);
  WindowTest test;
  return QTest::qExec(&test, argc, argv);
}

#include "window_test.moc"
