// LEFT and TOP are Windows desktop coordinates, in which 0, 0 is the top-left corner of the
// primary screen, wherever the system places that screen. Two fake screens with the
// primary away from the desktop's origin: the primary 1920x1080 at 1280,0 and a 1280x1024
// screen left of it at 0,56 (the offscreen platform lists its screens by name and makes the
// first the primary);
// the test runs at scale 1.0 and 1.5.
#include <QPushButton>
#include <QScreen>
#include <QTest>

#include "editor/preview/placement_note.h"
#include "editor/preview/screen_map.h"
#include "editor/preview/window_outline.h"
#include "editor/preview/window_preview.h"
#include "editor/window/okno_tarnel_u.h"
#include "platform/controls/t_application.h"
#include "platform/controls/t_combo_box.h"
#include "platform/controls/t_spin_edit.h"
#include "support/preview_fixture.h"

class CoordinateModelTest : public QObject, private PreviewFixture {
  Q_OBJECT

 private:
  // The companion's rectangle in desktop pixels: the primary's top-left corner there is
  // 1280,0.
  static QRect OnDesktop(int Left, int Top, int Width, int Height) {
    return QRect(1280 + Left, Top, Width, Height);
  }

 private slots:
  void initTestCase() {
    const auto screens = QGuiApplication::screens();
    QCOMPARE(screens.size(), 2);
    QCOMPARE(QGuiApplication::primaryScreen(), screens.at(0));
    QCOMPARE(screens.at(0)->geometry().topLeft(), QPoint(1280, 0));
  }

  void init() { SetUpConfig(); }
  void cleanup() { TearDown(); }

  void theDefaultsOpenOnThePrimaryScreen() {
    Start();
    // 0, 0, 1150, 900: the primary screen's top-left corner.
    QCOMPARE(Description(), QString("Okno programu Tarnel FB otworzy się na ekranie 1 (głównym)."));
    QCOMPARE(NoteShown(), QString());
    const MapDrawing& map = preview->Map()->Drawing();
    QCOMPARE(map.Screens.size(), size_t(2));
    QVERIFY(map.Screens[0].Primary);
    QVERIFY(map.Screens[1].Rect.X < map.Screens[0].Rect.X);
    // The window is drawn at the primary screen's top-left corner.
    QCOMPARE(map.Window.X, map.Screens[0].Rect.X);
    QCOMPARE(map.Window.Y, map.Screens[0].Rect.Y);

    // The screen on the left lies at negative positions.
    TypeInto(form->LeftSe, "-1200");
    TypeInto(form->Topse, "100");
    QCOMPARE(Description(), QString("Okno programu Tarnel FB otworzy się na ekranie 2."));
    TypeInto(form->Topse, "0");
    QCOMPARE(NoteShown(), QString("Pasek tytułu okna znajdzie się poza ekranami."));
  }

  void centringUsesThePrimarysCorner() {
    Start();
    TypeInto(form->Topse, "-500");
    QTest::mouseClick(preview->Note()->CentreButton(), Qt::LeftButton);
    QCOMPARE(form->LeftSe->Value(), 385);
    QCOMPARE(form->Topse->Value(), 90);
    QCOMPARE(NoteShown(), QString());
  }

  void theOutlineStandsWhereTheNumbersSay() {
    Start();
    TypeInto(form->Wse, "900");
    TypeInto(form->Hse, "700");
    TypeInto(form->LeftSe, "100");
    TypeInto(form->Topse, "100");
    WindowOutline* outline = preview->Outline();
    QVERIFY(outline && outline->IsShown());
    QCOMPARE(outline->Area(), OnDesktop(100, 100, 900, 700));

    TypeInto(form->LeftSe, "-1000");
    TypeInto(form->Topse, "200");
    QCOMPARE(outline->Area(), OnDesktop(-1000, 200, 900, 700));

    // Maximized: the frame goes round the screen it fills.
    form->Topse->setFocus();
    form->StateCb->SetItemIndex(2);
    // Screen 2 is 1280x1024 desktop pixels at 0,56.
    QCOMPARE(outline->Area(), QRect(0, 56, 1280, 1024));
  }
};

int main(int argc, char** argv) {
  TApplication app(argc, argv);
  QApplication::setQuitOnLastWindowClosed(false);
  CoordinateModelTest test;
  return QTest::qExec(&test, argc, argv);
}

#include "coordinate_model_test.moc"
