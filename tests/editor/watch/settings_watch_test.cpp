// The settings window while other programs change its settings file: the file replaced
// by a rename, rewritten in place, deleted and created again, written a thousand times
// in a second, made unreadable; fields the user changed keep the user's values, a save
// is the new baseline, and the window never writes because of a change on disk.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QAccessible>
#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>
#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <thread>

#include "editor/preview/placement_note.h"
#include "editor/watch/file_watch.h"
#include "editor/watch/settings_reading.h"
#include "editor/watch/settings_watch.h"
#include "editor/window/okno_tarnel_u.h"
#include "platform/controls/t_application.h"
#include "platform/controls/t_bit_btn.h"
#include "platform/controls/t_combo_box.h"
#include "platform/controls/t_spin_edit.h"
#include "platform/profile/ini_file.h"
#include "support/modal_box.h"
#include "support/temp_folder.h"
#include "support/window_fixture.h"

namespace {

using Values = QList<int>;

// A settings file holding the five values, as the companion writes it.
std::string SettingsText(const Values& v) {
  char text[200];
  std::snprintf(text, sizeof text,
                "[OTHER]\r\nKEEP=1\r\n[MAINWINDOW]\r\nWIDTH=%d\r\nHEIGHT=%d\r\nLEFT=%d\r\n"
                "TOP=%d\r\nSTATE=%d\r\n",
                v[0], v[1], v[2], v[3], v[4]);
  return text;
}

const QString DeletedNote = "Plik ustawień usunięto; Zapisz utworzy go ponownie.";
const QString ChangedNote = "Plik się zmienił; Twoje wartości inne niż w nim: ";

}  // namespace

class SettingsWatchTest : public QObject, private WindowFixture {
  Q_OBJECT

 private:
  QString Folder() const { return config->path() + "/BRELMOK/Tarnel"; }
  std::string File() const { return (Folder() + "/tarnel_fb.ini").toStdString(); }

  void WriteInPlace(const Values& v) { WriteBytes(File(), SettingsText(v)); }
  // A new file renamed over the old one, as most programs save.
  void Replace(const Values& v) {
    WriteBytes(File() + ".new", SettingsText(v));
    QCOMPARE(std::rename((File() + ".new").c_str(), File().c_str()), 0);
  }
  void StartWith(const Values& v) {
    QVERIFY(QDir().mkpath(Folder()));
    WriteInPlace(v);
    Start();
    QCOMPARE(Shown(), v);
  }

  Values Shown() const {
    return {form->Wse->Value(), form->Hse->Value(), form->LeftSe->Value(), form->Topse->Value(),
            form->StateCb->ItemIndex()};
  }
  PlacementNoteLine* Note() const { return form->findChild<PlacementNoteLine*>(); }
  QString NoteShown() const { return Note()->isVisible() ? Note()->Text() : QString(); }
  bool TakeOffered() const { return Note()->ActionButton() && Note()->ActionButton()->isVisible(); }
  FileWatch* Watcher() const { return form->findChild<FileWatch*>(); }
  // Waits until the watch has reported every change it has been told of so far.
  void WaitUntilReported() {
    QCoreApplication::processEvents();
    QTRY_VERIFY(!Watcher()->Pending());
  }

  // Waits until the watch has read the file once more after what the test just did.
  void WaitForRead(QSignalSpy& Reads, int Count) {
    QTRY_VERIFY_WITH_TIMEOUT(Reads.count() >= Count, 5000);
  }

 private slots:
  void init() { SetUpConfig(); }
  void cleanup() { TearDown(); }

  void followsTheFileHoweverItChanges() {
    StartWith({1024, 768, 100, 50, 0});
    QVERIFY(Watcher() && Watcher()->Active());

    Replace({1300, 768, 20, 50, 0});
    QTRY_COMPARE(Shown(), Values({1300, 768, 20, 50, 0}));
    // The watch moved to the new file: a write in place is seen too.
    WriteInPlace({1300, 1000, 20, 20, 2});
    QTRY_COMPARE(Shown(), Values({1300, 1000, 20, 20, 2}));
    WriteInPlace({1280, 1000, 20, 20, 2});
    QTRY_COMPARE(Shown(), Values({1280, 1000, 20, 20, 2}));
    QCOMPARE(NoteShown(), QString());

    // Deleted: the fields keep their values; Zapisz would create the file again.
    QVERIFY(std::remove(File().c_str()) == 0);
    QTRY_COMPARE(NoteShown(), DeletedNote);
    QCOMPARE(Shown(), Values({1280, 1000, 20, 20, 2}));
    QVERIFY(!TakeOffered());
    WriteInPlace({1600, 1000, 20, 20, 0});
    QTRY_COMPARE(Shown(), Values({1600, 1000, 20, 20, 0}));
    QCOMPARE(NoteShown(), QString());

    // The whole folder removed and made again.
    QVERIFY(QDir(config->path() + "/BRELMOK").removeRecursively());
    QTRY_COMPARE(NoteShown(), DeletedNote);
    QVERIFY(QDir().mkpath(Folder()));
    Replace({900, 700, 10, 10, 0});
    QTRY_COMPARE(Shown(), Values({900, 700, 10, 10, 0}));
    QCOMPARE(NoteShown(), QString());

    // Out-of-range sizes show as the fields clamp them, as at start.
    WriteInPlace({100, 5000, 10, 10, 7});
    QTRY_COMPARE(Shown(), Values({400, 4000, 10, 10, -1}));

    // Nothing of this was written by the window.
    WaitUntilReported();
    QCOMPARE(ReadBytes(File()).value_or(""), SettingsText({100, 5000, 10, 10, 7}));
  }

  void followsTheFileBehindALink() {
    // The settings file is a link to a file elsewhere, which its program replaces.
    QTemporaryDir elsewhere;
    const std::string target = elsewhere.path().toStdString() + "/real.ini";
    WriteBytes(target, SettingsText({1024, 768, 100, 50, 0}));
    QVERIFY(QDir().mkpath(Folder()));
    QCOMPARE(symlink(target.c_str(), File().c_str()), 0);
    Start();
    QCOMPARE(Shown(), Values({1024, 768, 100, 50, 0}));

    WriteBytes(target, SettingsText({1300, 768, 100, 50, 0}));
    QTRY_COMPARE(Shown(), Values({1300, 768, 100, 50, 0}));
    WriteBytes(target + ".new", SettingsText({1300, 900, 100, 50, 0}));
    QCOMPARE(std::rename((target + ".new").c_str(), target.c_str()), 0);
    QTRY_COMPARE(Shown(), Values({1300, 900, 100, 50, 0}));
    WriteBytes(target, SettingsText({1400, 900, 100, 50, 0}));
    QTRY_COMPARE(Shown(), Values({1400, 900, 100, 50, 0}));
  }

  // After Move has put another file at the settings file's name (OldCopy: where the
  // file the window followed went), the window shows the new file, follows it, and no
  // longer follows the old one.
  void FollowsOnlyTheFileAtTheName(const std::string& OldCopy) {
    QTRY_COMPARE(Shown(), Values({1500, 800, 30, 40, 0}));
    WriteBytes(OldCopy, SettingsText({1111, 777, 1, 1, 0}));
    QTest::qWait(int(QuietMs + MinGapMs) * 2);
    QCOMPARE(Shown(), Values({1500, 800, 30, 40, 0}));
    WriteInPlace({1600, 800, 30, 40, 2});
    QTRY_COMPARE(Shown(), Values({1600, 800, 30, 40, 2}));
  }

  void followsTheFileAtItsNameWhenAFolderMoves_data() {
    QTest::addColumn<QString>("moved");
    QTest::newRow("the company folder") << "/BRELMOK";
    QTest::newRow("the program's folder") << "/BRELMOK/Tarnel";
    QTest::newRow("the configuration folder") << "";
  }

  // A folder on the path moved away and a new one made at its name with a new file, as a
  // restore from a backup or a sync tool does.
  void followsTheFileAtItsNameWhenAFolderMoves() {
    QFETCH(QString, moved);
    StartWith({1024, 768, 100, 50, 0});
    const QString folder = config->path() + moved;
    const QString away = folder + ".away";
    QCOMPARE(std::rename(folder.toUtf8().constData(), away.toUtf8().constData()), 0);
    const std::string oldCopy =
        (away + Folder().mid(folder.size()) + "/tarnel_fb.ini").toStdString();
    QVERIFY(QDir().mkpath(Folder()));
    WriteInPlace({1500, 800, 30, 40, 0});
    FollowsOnlyTheFileAtTheName(oldCopy);
    QVERIFY(QDir(away).removeRecursively());
  }

  void followsTheFileAtItsNameWhenALinkChanges_data() {
    QTest::addColumn<bool>("folderLink");
    QTest::newRow("the file is a link; its target deleted and written anew") << false;
    QTest::newRow("a link to a folder on the way pointed elsewhere") << true;
  }

  void followsTheFileAtItsNameWhenALinkChanges() {
    QFETCH(bool, folderLink);
    QTemporaryDir elsewhere;
    const std::string first = elsewhere.path().toStdString() + "/first";
    const std::string second = elsewhere.path().toStdString() + "/second";
    QVERIFY(QDir().mkpath(QString::fromStdString(first)) &&
            QDir().mkpath(QString::fromStdString(second)));
    WriteBytes(first + "/tarnel_fb.ini", SettingsText({1024, 768, 100, 50, 0}));
    QVERIFY(QDir().mkpath(config->path() + "/BRELMOK"));
    if (folderLink) {
      QCOMPARE(symlink(first.c_str(), Folder().toUtf8().constData()), 0);
    } else {
      QVERIFY(QDir().mkpath(Folder()));
      QCOMPARE(symlink((first + "/tarnel_fb.ini").c_str(), File().c_str()), 0);
    }
    Start();
    QCOMPARE(Shown(), Values({1024, 768, 100, 50, 0}));
    if (folderLink) {
      // Pointed elsewhere as `ln -sfn` does: a new link renamed over the old one.
      WriteBytes(second + "/tarnel_fb.ini", SettingsText({1500, 800, 30, 40, 0}));
      const std::string link = Folder().toStdString();
      QCOMPARE(symlink(second.c_str(), (link + ".new").c_str()), 0);
      QCOMPARE(std::rename((link + ".new").c_str(), link.c_str()), 0);
      FollowsOnlyTheFileAtTheName(first + "/tarnel_fb.ini");
    } else {
      QCOMPARE(std::remove((first + "/tarnel_fb.ini").c_str()), 0);
      QTRY_COMPARE(NoteShown(), DeletedNote);
      WriteBytes(first + "/tarnel_fb.ini", SettingsText({1500, 800, 30, 40, 0}));
      QTRY_COMPARE(Shown(), Values({1500, 800, 30, 40, 0}));
      WriteBytes(first + "/tarnel_fb.ini", SettingsText({1600, 800, 30, 40, 2}));
      QTRY_COMPARE(Shown(), Values({1600, 800, 30, 40, 2}));
    }
  }

  void aBurstOfWritesIsReadOnceOrTwice() {
    const auto text = [](int width, int left) {
      char bytes[100];
      std::snprintf(bytes, sizeof bytes,
                    "[MAINWINDOW]\r\nWIDTH=%04d\r\nHEIGHT=768\r\nLEFT=%03d\r\nTOP=50\r\n"
                    "STATE=0\r\n",
                    width, left);
      return std::string(bytes);
    };
    QVERIFY(QDir().mkpath(Folder()));
    WriteBytes(File(), text(1024, 100));
    Start();
    QSignalSpy reads(Watcher(), &FileWatch::Changed);
    // Another program writes the file 1,000 times within a second, in place and each
    // time of the same length (a truncating write costs a flush of its own on ext4).
    std::atomic<bool> done = false;
    const int fd = open(File().c_str(), O_WRONLY | O_CLOEXEC);
    QVERIFY(fd >= 0);
    std::chrono::steady_clock::duration took{};
    std::thread writer([&] {
      const auto start = std::chrono::steady_clock::now();
      for (int i = 0; i < 1000; ++i) {
        const std::string bytes = text(1000 + i, i / 2);
        if (pwrite(fd, bytes.data(), bytes.size(), 0) != ssize_t(bytes.size())) break;
        std::this_thread::sleep_until(start + std::chrono::microseconds(900 * (i + 1)));
      }
      took = std::chrono::steady_clock::now() - start;
      done = true;
    });
    QTRY_VERIFY_WITH_TIMEOUT(done, 10000);
    writer.join();
    close(fd);
    QTRY_COMPARE(Shown(), Values({1999, 768, 499, 50, 0}));
    // No read is left pending afterwards. While the writes go on, a read comes at most
    // every MaxWaitMs; one more follows the last write (two for the second the burst
    // takes on an idle machine, more where a busy one slowed the writer down).
    WaitUntilReported();
    const auto tookMs = std::chrono::duration_cast<std::chrono::milliseconds>(took).count();
    const int most = 1 + int((tookMs + MaxWaitMs - 1) / MaxWaitMs);
    QVERIFY2(reads.count() >= 1 && reads.count() <= most,
             qPrintable(QString("%1 reads in %2 ms").arg(reads.count()).arg(tookMs)));
    QCOMPARE(Shown(), Values({1999, 768, 499, 50, 0}));
  }

  void editedFieldsKeepTheUsersValues_data() {
    QTest::addColumn<Values>("start");
    QTest::addColumn<QString>("action");
    QTest::addColumn<QList<bool>>("kept");  // the fields that keep the user's values
    QTest::addColumn<QString>("listed");
    const Values start{1024, 768, 100, 50, 0};
    const QList<bool> left{false, false, true, false, false};
    QTest::newRow("typing") << start << "type" << left << "od lewej";
    QTest::newRow("arrows") << start << "arrow" << left << "od lewej";
    QTest::newRow("list") << start << "list" << QList<bool>{false, false, false, false, true}
                          << "stan okna";
    QTest::newRow("defaults") << start << "restore" << QList<bool>{true, true, true, true, true}
                              << "szerokość, wysokość, od lewej, od góry, stan okna";
    // The top above every screen offers centring; centring counts for both positions.
    QTest::newRow("centre") << Values{600, 400, 100, -5000, 0} << "centre"
                            << QList<bool>{false, false, true, true, false} << "od lewej, od góry";
  }

  void editedFieldsKeepTheUsersValues() {
    QFETCH(Values, start);
    QFETCH(QString, action);
    QFETCH(QList<bool>, kept);
    QFETCH(QString, listed);
    StartWith(start);
    if (action == "type") {
      TypeInto(form->LeftSe, "300");
    } else if (action == "arrow") {
      for (auto* arrow : form->LeftSe->findChildren<QToolButton*>()) {
        if (arrow->arrowType() == Qt::UpArrow) Click(arrow);
      }
    } else if (action == "list") {
      form->StateCb->setFocus();
      QTest::keyClick(form->StateCb, Qt::Key_Down);
    } else if (action == "restore") {
      Click(form->RestoreBtn);
    } else if (action == "centre") {
      QVERIFY(Note()->CentreButton()->isVisible());
      Click(Note()->CentreButton());
    }
    const Values edited = Shown();
    QVERIFY(edited != start);

    const Values file{1300, 1000, 20, 20, 2};
    Replace(file);
    QTRY_COMPARE(NoteShown(), ChangedNote + listed);
    Values expected;
    for (int i = 0; i < 5; ++i) expected << (kept[i] ? edited[i] : file[i]);
    QCOMPARE(Shown(), expected);
    QCOMPARE(Note()->toolTip(), ChangedNote + listed);
    QVERIFY(TakeOffered());
    QCOMPARE(Note()->ActionButton()->text(), QString("&Odczytaj plik"));

    // Alt+O takes the file's values; the note goes.
    QTest::keyClick(form.get(), Qt::Key_O, Qt::AltModifier);
    QTRY_COMPARE(Shown(), file);
    QCOMPARE(NoteShown(), QString());
    // They are the new baseline: the next change is followed everywhere.
    Replace({1400, 1000, 20, 20, 0});
    QTRY_COMPARE(Shown(), Values({1400, 1000, 20, 20, 0}));
    QCOMPARE(NoteShown(), QString());
  }

  void theNoteGoesWhenTheFieldsAgreeAgain() {
    StartWith({1024, 768, 100, 50, 0});
    TypeInto(form->LeftSe, "300");
    TypeInto(form->Wse, "1500");
    Replace({1300, 768, 20, 50, 0});
    QTRY_COMPARE(NoteShown(), ChangedNote + "szerokość, od lewej");
    TypeInto(form->Wse, "1300");
    QCOMPARE(NoteShown(), ChangedNote + "od lewej");
    TypeInto(form->LeftSe, "20");
    QCOMPARE(NoteShown(), QString());
    // The user's edits since are no news about the file.
    TypeInto(form->LeftSe, "0");
    QCOMPARE(NoteShown(), QString());
  }

  // Another program rewrites a large settings file in place, piece by piece (truncate,
  // then write; its section last), several times a second, while the user, who changed
  // the width, saves again and again. No read of a half-written file reaches the fields
  // or a save: the file never holds a value nobody wrote (the defaults of a torn read),
  // and once the other program stops, a save holds the user's width with its values.
  void aFileRewrittenInPlaceInPiecesIsNeverTakenHalfWritten() {
    const auto companionText = [](int round) {
      std::string text = "[PAD]\r\n";
      for (int i = 0; i < 6000; ++i) text += "LINE" + std::to_string(i) + "=padding padding\r\n";
      return text + "[MAINWINDOW]\r\nHEIGHT=" + std::to_string(700 + round % 100) +
             "\r\nLEFT=" + std::to_string(30 + round % 100) +
             "\r\nTOP=" + std::to_string(40 + round % 100) + "\r\n";
    };
    QVERIFY(QDir().mkpath(Folder()));
    WriteBytes(File(), companionText(0));
    Start();
    TypeInto(form->Wse, "1300");
    std::atomic<bool> stop = false;
    std::atomic<int> rounds = 0;
    std::atomic<int> foreign = 0;  // reads of the whole file that found a value nobody wrote
    std::thread companion([&] {
      for (int round = 1; !stop; ++round) {
        // What the file holds between two rewrites (a save replaces it whole).
        const std::string now = ReadBytes(File()).value_or("");
        for (const char* bad : {"HEIGHT=900", "LEFT=0\r", "TOP=0\r"}) {
          if (now.find(bad) != std::string::npos) ++foreign;
        }
        const std::string text = companionText(round);
        const int fd = open(File().c_str(), O_WRONLY | O_TRUNC | O_CLOEXEC);
        if (fd < 0) break;
        for (size_t at = 0; at < text.size(); at += 16384) {
          const size_t n = std::min<size_t>(16384, text.size() - at);
          if (write(fd, text.data() + at, n) != ssize_t(n)) break;
          std::this_thread::sleep_for(std::chrono::microseconds(500));
        }
        close(fd);
        rounds = round;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
      }
    });
    struct Joiner {
      std::atomic<bool>& stop;
      std::thread& thread;
      ~Joiner() {
        stop = true;
        if (thread.joinable()) thread.join();
      }
    } joiner{stop, companion};
    // A save that meets the rewrite may be refused (the error box: the file as it was).
    for (int save = 0; save < 25; ++save) {
      WatchModalBox([&] { Click(form->SaveBtn); });
      QTest::qWait(40);
      QVERIFY(form->Hse->Value() != 900 && form->LeftSe->Value() != 0 && form->Topse->Value() != 0);
    }
    stop = true;
    companion.join();
    QVERIFY(rounds > 5);
    QCOMPARE(int(foreign), 0);
    const std::string last = companionText(rounds);
    TypeInto(form->Wse, "1300");
    const SeenBox seen = WatchModalBox([&] { Click(form->SaveBtn); });
    QVERIFY2(!seen.shown, qPrintable(seen.text));
    const std::string saved = ReadBytes(File()).value_or("");
    QVERIFY(saved.find("WIDTH=1300\r\n") != std::string::npos);
    QVERIFY(saved.find(last.substr(last.find("[MAINWINDOW]") + 14)) != std::string::npos);
  }

  // The configuration folder replaced by a regular file: no settings folder can be made,
  // so the note says, before any save, that Zapisz writes beside the program, and names
  // the file.
  void aFolderReplacedByAFileNamesWhereZapiszWrites() {
    StartWith({1024, 768, 100, 50, 0});
    QVERIFY(QDir(config->path()).removeRecursively());
    WriteBytes(config->path().toStdString(), "not a folder");
    const QString beside = QCoreApplication::applicationDirPath() + "/tarnel_fb.ini";
    QTRY_COMPARE(NoteShown(), QString::fromUtf8("Folderu ustawień nie można użyć; Zapisz "
                                                "zapisze wartości obok programu, w pliku ") +
                                  beside + ".");
    QCOMPARE(Shown(), Values({1024, 768, 100, 50, 0}));

    // The save then writes there and says so, naming the file.
    struct Removed {
      QString name;
      ~Removed() { QFile::remove(name); }
    } besideFile{beside};
    TypeInto(form->Wse, "1300");
    const SeenBox seen = WatchModalBox([&] { Click(form->SaveBtn); });
    QVERIFY2(!seen.shown, qPrintable(seen.text));
    QCOMPARE(ReadSettingsFile(beside.toStdString()).Settings,
             (WindowSettings{1300, 768, 100, 50, 0}));
    QTRY_COMPARE(NoteShown(), QString::fromUtf8("Folderu ustawień nie można użyć; wartości "
                                                "zapisano obok programu, w pliku ") +
                                  beside + ".");
    QVERIFY(QFile::remove(config->path()));
  }

  void aSaveIsTheNewBaseline() {
    StartWith({1024, 768, 100, 50, 0});
    // Another program writes, and Zapisz is pressed before the window has looked: the
    // keys of the fields the user did not change keep what the file holds now, and the
    // fields follow it.
    TypeInto(form->Topse, "60");
    Replace({1300, 768, 20, 50, 0});
    QSignalSpy reads(Watcher(), &FileWatch::Changed);
    Click(form->SaveBtn);
    QCOMPARE(ReadSettingsFile(File()).Settings, (WindowSettings{1300, 768, 20, 60, 0}));
    QTRY_COMPARE(Shown(), Values({1300, 768, 20, 60, 0}));

    // The window's own saves change nothing and show no note, Minimized saved as 0
    // included.
    form->StateCb->setFocus();
    QTest::keyClick(form->StateCb, Qt::Key_Down);
    Click(form->SaveBtn);
    WaitForRead(reads, 1);
    QCOMPARE(Shown(), Values({1300, 768, 20, 60, 1}));
    QCOMPARE(NoteShown(), QString());

    // After the save nothing counts as changed: the top follows the file again.
    Replace({1300, 768, 20, 70, 0});
    QTRY_COMPARE(Shown(), Values({1300, 768, 20, 70, 1}));
    Replace({1300, 768, 20, 70, 2});
    QTRY_COMPARE(Shown(), Values({1300, 768, 20, 70, 2}));
    QCOMPARE(NoteShown(), QString());
    QCOMPARE(ReadBytes(File()).value_or(""), SettingsText({1300, 768, 20, 70, 2}));
  }

  void anUnreadableFileKeepsTheFields_data() {
    QTest::addColumn<QString>("how");
    QTest::addColumn<QString>("note");
    QTest::newRow("too large")
        << "large"
        << "Plik ustawień jest za duży (ponad 128 MiB); pola zachowują swoje wartości.";
    QTest::newRow("a folder at its name")
        << "folder"
        << "Nie można odczytać pliku ustawień; pola zachowują swoje wartości.";
    QTest::newRow("no right to read")
        << "rights"
        << "Nie można odczytać pliku ustawień; pola zachowują swoje wartości.";
  }

  void anUnreadableFileKeepsTheFields() {
    QFETCH(QString, how);
    QFETCH(QString, note);
    if (how == "rights" && geteuid() == 0) QSKIP("root reads a file whatever its rights");
    StartWith({1024, 768, 100, 50, 0});
    TypeInto(form->Wse, "1500");
    if (how == "large") {
      QCOMPARE(truncate(File().c_str(), static_cast<off_t>(IniFileSizeLimit) + 1), 0);
    } else if (how == "folder") {
      QCOMPARE(std::remove(File().c_str()), 0);
      QVERIFY(QDir().mkpath(QString::fromStdString(File())));
    } else {
      QCOMPARE(chmod(File().c_str(), 0), 0);
    }
    QTRY_COMPARE(NoteShown(), note);
    QCOMPARE(Shown(), Values({1500, 768, 100, 50, 0}));
    QVERIFY(!TakeOffered());

    // Readable again: the fields the user left follow, the width is still the user's.
    if (how == "folder") QVERIFY(QDir(QString::fromStdString(File())).removeRecursively());
    Replace({1300, 768, 20, 50, 0});
    QTRY_COMPARE(Shown(), Values({1500, 768, 20, 50, 0}));
    QCOMPARE(NoteShown(), ChangedNote + "szerokość");
  }

  void screenReadersReadTheWholeNote() {
    StartWith({1024, 768, 100, 50, 0});
    TypeInto(form->Wse, "1500");
    TypeInto(form->Hse, "1000");
    TypeInto(form->LeftSe, "300");
    TypeInto(form->Topse, "60");
    Replace({1300, 768, 20, 50, 0});
    const QString text = ChangedNote + "szerokość, wysokość, od lewej, od góry";
    QTRY_COMPARE(NoteShown(), text);
    // The line shows what fits, ending in an ellipsis; the name (which a screen reader
    // is told of when it changes) and the tooltip hold it whole.
    QLabel* label = nullptr;
    for (auto* l : Note()->findChildren<QLabel*>()) {
      if (l->accessibleName() == text) label = l;
    }
    QVERIFY(label);
    QCOMPARE(QAccessible::queryAccessibleInterface(label)->text(QAccessible::Name), text);
    QVERIFY(label->text().endsWith(QChar(0x2026)));
    QVERIFY(label->fontMetrics().horizontalAdvance(label->text()) <= label->width());
    QCOMPARE(Note()->toolTip(), text);
  }
};

int main(int argc, char** argv) {
  TApplication app(argc, argv);
  SettingsWatchTest test;
  return QTest::qExec(&test, argc, argv);
}

#include "settings_watch_test.moc"
