// The settings window's preview of where the companion's window will land, on two fake
// screens (1920x1080 primary at 0,0 and 1280x1024 at 1920,0 in desktop pixels; the test
// runs once at scale 1.0 and once at 1.5): the map's description and caption, the note
// line and what it promises, the warning frames, clones and overlaps on the map, and the
// names a screen reader reads. The outline on the desktop has its own suite.
#include <QAccessible>
#include <QFile>
#include <QFontInfo>
#include <QLabel>
#include <QPushButton>
#include <QRegularExpression>
#include <QScreen>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>
#include <cmath>
#include <memory>

#include "editor/preview/placement_note.h"
#include "editor/preview/screen_map.h"
#include "editor/preview/window_preview.h"
#include "editor/window/okno_tarnel_u.h"
#include "platform/controls/t_application.h"
#include "platform/controls/t_bit_btn.h"
#include "platform/controls/t_combo_box.h"
#include "platform/controls/t_spin_edit.h"
#include "support/preview_fixture.h"

class WindowPreviewTest : public QObject, private PreviewFixture {
  Q_OBJECT

 private:
  static QAccessibleInterface* Accessible(QObject* object) {
    return QAccessible::queryAccessibleInterface(object);
  }

 private slots:
  void initTestCase() { QCOMPARE(QGuiApplication::screens().size(), 2); }

  void init() { SetUpConfig(); }
  void cleanup() { TearDown(); }

  void mapAndNoteFollowTheFields() {
    Start();
    QVERIFY(!preview->Map()->hasFocus());
    QCOMPARE(preview->Map()->focusPolicy(), Qt::NoFocus);
    QCOMPARE(preview->Map()->geometry(), WindowPreview::MapArea);
    QCOMPARE(preview->Map()->Drawing().Screens.size(), size_t(2));

    struct Step {
      TSpinEdit* field;  // null: choose State in the list
      QString text;
      int state;
      QString description;
      QString note;
      bool centre;
    };
    const QString onFirst = "Okno programu Tarnel FB otworzy się na ekranie 1 (głównym).";
    const Step steps[] = {
        {nullptr, {}, 0, onFirst, {}, false},
        {form->LeftSe,
         "2100",
         0,
         "Okno programu Tarnel FB otworzy się na ekranie 2, częściowo poza ekranem.",
         {},
         false},
        // 1500 is on the first screen in desktop pixels, whatever the scale factor.
        {form->Wse, "400", 0, "Okno programu Tarnel FB otworzy się na ekranie 2.", {}, false},
        {form->LeftSe, "1500", 0, onFirst, {}, false},
        {form->Topse, "-500", 0,
         "Okno programu Tarnel FB otworzy się na ekranie 1 (głównym), częściowo poza ekranem, z "
         "paskiem tytułu poza ekranami.",
         "Pasek tytułu okna znajdzie się poza ekranami.", true},
        // Maximized, it keeps the warning: restoring it would put the title out of reach.
        {nullptr,
         {},
         2,
         "Okno programu Tarnel FB otworzy się zmaksymalizowane na ekranie 1 (głównym); po "
         "przywróceniu jego pasek tytułu będzie poza ekranami.",
         "Po przywróceniu okna pasek tytułu będzie poza ekranami.",
         true},
        {nullptr,
         {},
         1,
         "Okno programu Tarnel FB otworzy się na ekranie 1 (głównym), częściowo poza ekranem, z "
         "paskiem tytułu poza ekranami.",
         "Pasek tytułu okna znajdzie się poza ekranami.",
         true},
        {form->Topse, "-32000", 0, "Okno programu Tarnel FB znajdzie się poza wszystkimi ekranami.",
         "-32000 to pozycja okna zminimalizowanego, poza ekranami.", true},
    };
    for (const Step& step : steps) {
      if (step.field)
        TypeInto(step.field, step.text);
      else
        form->StateCb->SetItemIndex(step.state);
      QCOMPARE(Description(), step.description);
      QCOMPARE(NoteShown(), step.note);
      QCOMPARE(preview->Note()->CentreButton()->isVisible(), step.centre);
    }

    // Restoring the defaults updates the map too.
    QTest::mouseClick(form->RestoreBtn, Qt::LeftButton);
    QCOMPARE(Description(), onFirst);
    QCOMPARE(NoteShown(), QString());
  }

  void centringSetsTheFieldsAndWritesNothing() {
    Start();
    TypeInto(form->Topse, "-500");
    QPushButton* centre = preview->Note()->CentreButton();
    QVERIFY(centre->isVisible());
    QCOMPARE(centre->focusPolicy(), Qt::NoFocus);
    QTest::mouseClick(centre, Qt::LeftButton);
    // 1150x900 centred on the 1920x1080 primary screen.
    QCOMPARE(form->LeftSe->Value(), 385);
    QCOMPARE(form->Topse->Value(), 90);
    QCOMPARE(NoteShown(), QString());
    QVERIFY(!QFileInfo::exists(config->path() + "/BRELMOK/Tarnel/tarnel_fb.ini"));

    // Alt+W does the same from the keyboard.
    TypeInto(form->LeftSe, "-32000");
    QTest::keyClick(form.get(), Qt::Key_W, Qt::AltModifier);
    QTRY_COMPARE(form->LeftSe->Value(), 385);
  }

  void inputThatWillNotBeSavedAsShownIsFlagged() {
    Start();
    struct Step {
      TSpinEdit* field;
      QString text;
      bool warned;
      QString note;
    };
    const Step steps[] = {
        {form->Hse, "12.5", true, "Wysokość zostanie zapisana jako 200."},
        {form->Hse, "700", false, {}},
        {form->Hse, "", true, "Wysokość zostanie zapisana jako 200."},
        {form->Hse, "200", false, {}},
        {form->LeftSe, "-", true, "Odległość od lewej zostanie zapisana jako 0."},
        {form->LeftSe, "-8", false, {}},
        {form->Wse, "5000", true,
         "Poza zakresem 400–4000: Enter zapisze 5000, kliknięcie Zapisz – 4000."},
    };
    for (const Step& step : steps) {
      step.field->setFocus();
      step.field->setText(step.text);
      QCOMPARE(preview->Warned(step.field), step.warned);
      QCOMPARE(NoteShown(), step.note);
      QCOMPARE(step.field->accessibleDescription(), step.note);
      QCOMPARE(step.field->text(), step.text);  // nothing is changed by itself
    }
    // Leaving the width field clamps it, and the warning goes.
    QTest::keyClick(form->Wse, Qt::Key_Tab);
    QCOMPARE(form->Wse->text(), QString("4000"));
    QVERIFY(!preview->Warned(form->Wse));
    QCOMPARE(NoteShown(), QString());
  }

  // What the note promises for a width out of range is what each way of saving stores.
  void outOfRangeNoteKeepsItsPromise() {
    Start();
    const QString file = config->path() + "/BRELMOK/Tarnel/tarnel_fb.ini";
    // Read afresh each time (QSettings would keep a cached copy of a same-sized file).
    const auto savedWidth = [&] {
      QFile ini(file);
      if (!ini.open(QIODevice::ReadOnly)) return QString();
      const QRegularExpression key("WIDTH=(\\d+)");
      return key.match(QString::fromUtf8(ini.readAll())).captured(1);
    };
    TypeInto(form->Wse, "5000");
    QCOMPARE(NoteShown(),
             QString("Poza zakresem 400–4000: Enter zapisze 5000, kliknięcie Zapisz – 4000."));
    QTest::keyClick(form->Wse, Qt::Key_Return);
    form->WaitForSave();
    QCOMPARE(savedWidth(), QString("5000"));

    TypeInto(form->Wse, "4500");
    QCOMPARE(NoteShown(),
             QString("Poza zakresem 400–4000: Enter zapisze 4500, kliknięcie Zapisz – 4000."));
    QTest::mouseClick(form->SaveBtn, Qt::LeftButton);
    form->WaitForSave();
    QCOMPARE(savedWidth(), QString("4000"));
  }

  // The caption beside the map and the note line show their whole text in every state,
  // in the window's font and in the widest fallback font.
  void captionAndNotesFitInEveryFont() {
    Start();
    QFont fallback("DejaVu Sans");
    fallback.setPixelSize(12);
    QVERIFY(QFontInfo(fallback).family() == "DejaVu Sans");
    for (const QFont& font : {form->font(), fallback}) {
      form->setFont(font);
      struct Step {
        TSpinEdit* field;
        QString text;
        int state;
      };
      const Step steps[] = {
          {form->LeftSe, "0", 2},          {form->Topse, "0", 2},    {form->LeftSe, "2100", 2},
          {form->LeftSe, "2100", 0},       {form->Topse, "-500", 0}, {form->Topse, "-500", 2},
          {form->Topse, "-32000", 0},      {form->Topse, "0", 0},    {form->Wse, "5000", 0},
          {form->Wse, "399", 0},           {form->Hse, "12.5", 0},   {form->LeftSe, "-", 0},
          {form->Topse, "-2147483647", 0},
      };
      for (const Step& step : steps) {
        form->StateCb->SetItemIndex(step.state);
        TypeInto(step.field, step.text);
        ScreenMap* map = preview->Map();
        const QFontMetrics fm = map->fontMetrics();
        QCOMPARE(map->font().family(), font.family());
        for (const QString& line : map->CaptionLines())
          QVERIFY2(fm.horizontalAdvance(line) <= map->CaptionArea().width(), qPrintable(line));
        QVERIFY(2 * fm.height() <= map->CaptionArea().height());
        QVERIFY(map->CaptionArea().right() <= map->width());
        if (preview->Note()->isVisible()) {
          QLabel* label = nullptr;
          for (QLabel* l : preview->Note()->findChildren<QLabel*>())
            if (l->text() == preview->Note()->Text()) label = l;
          QVERIFY(label);
          QVERIFY2(label->fontMetrics().horizontalAdvance(label->text()) <= label->width(),
                   qPrintable(label->text()));
          if (preview->Note()->CentreButton()->isVisible())
            QVERIFY(label->geometry().right() < preview->Note()->CentreButton()->geometry().left());
        }
      }
    }
  }

  // Cloned, overlapping and stacked screens on the map at its real size: every screen stays
  // visible, clones carry both numbers, and the window's screen shows its number.
  void mapOfClonesOverlapsAndStacks() {
    Start();
    QFont fallback("DejaVu Sans");
    fallback.setPixelSize(12);
    for (const QFont& font : {form->font(), fallback}) {
      ScreenMap map;
      map.setFont(font);
      map.resize(WindowPreview::MapArea.size());
      const auto pixel = [&map](double x, double y) {
        const QImage image = map.grab().toImage();
        const qreal r = image.devicePixelRatio();
        return image.pixelColor(int(x * r), int(y * r));
      };
      // The orange fill of a maximized window, over whatever lies below it.
      const auto orange = [](const QColor& c) { return c.red() > c.green() + 40; };

      // Two identical monitors: one screen, both numbers, the primary's bar, the fill.
      map.SetPlacement({{{0, 0, 1920, 1080}, true}, {{0, 0, 1920, 1080}, false}},
                       {100, 100, 800, 600, CompanionState::Maximized});
      QCOMPARE(map.Drawing().Screens.size(), size_t(1));
      const MapScreen& clone = map.Drawing().Screens[0];
      QCOMPARE(ScreenMap::NumbersText(clone), QString("1|2"));
      QVERIFY(map.ShowsNumbers(clone));
      QVERIFY(clone.Primary && clone.Filled);
      QVERIFY(orange(pixel(clone.Rect.X + 3, clone.Rect.Y + 3)));

      // The maximized window's screen half under another one: its fill still shows there,
      // and so does the other screen's edge; both are numbered.
      map.SetPlacement({{{0, 0, 1920, 1080}, true}, {{960, 0, 1920, 1080}, false}},
                       {100, 100, 800, 600, CompanionState::Maximized});
      const MapScreen first = map.Drawing().Screens[0];
      const MapScreen second = map.Drawing().Screens[1];
      QVERIFY(first.Filled);
      QVERIFY(orange(pixel(second.Rect.X + 5, first.Rect.Y + first.Rect.Height / 3)));
      QCOMPARE(pixel(std::round(second.Rect.X), first.Rect.Y + first.Rect.Height / 3).rgb(),
               map.palette().color(QPalette::Dark).rgb());
      QVERIFY(map.ShowsNumbers(first));
      QVERIFY(map.ShowsNumbers(second));
      QVERIFY(first.Label.X + first.Label.Width <= second.Rect.X + 1e-9);

      // Four stacked monitors: the one holding the window keeps its number.
      std::vector<ScreenInfo> stack;
      for (int i = 0; i < 4; ++i) stack.push_back({{0, 1080 * i, 1920, 1080}, i == 0});
      map.SetPlacement(stack, {100, 2260, 800, 600, CompanionState::Normal});
      QVERIFY(map.ShowsNumbers(map.Drawing().Screens[2]));
      QCOMPARE(map.CaptionLines().value(1), QString("ekran 3"));
    }
  }

  void screenReaderNames() {
    Start();
    struct Row {
      QWidget* control;
      QLabel* caption;
      QString name;
    };
    const Row rows[] = {
        {form->Wse, form->Label1, "Szerokość"},     {form->Hse, form->Label2, "Wysokość"},
        {form->LeftSe, form->Label4, "Od lewej"},   {form->Topse, form->Label5, "Od  góry"},
        {form->StateCb, form->Label6, "Stan okna"},
    };
    for (const Row& row : rows) {
      QCOMPARE(row.caption->buddy(), row.control);
      QAccessibleInterface* field = Accessible(row.control);
      QAccessibleInterface* label = Accessible(row.caption);
      QVERIFY(field && label);
      // On Linux Qt names a list by its chosen entry and leaves the caption to the relation.
      if (row.control != form->StateCb) QCOMPARE(field->text(QAccessible::Name), row.name);
      bool labelled = false;
      for (const auto& rel : field->relations(QAccessible::Label)) labelled |= rel.first == label;
      QVERIFY2(labelled, qPrintable(row.name));
      bool labels = false;
      for (const auto& rel : label->relations(QAccessible::Labelled)) labels |= rel.first == field;
      QVERIFY2(labels, qPrintable(row.name));
    }

    for (TSpinEdit* field : {form->Wse, form->Hse, form->LeftSe, form->Topse}) {
      QStringList arrows;
      QAccessibleInterface* iface = Accessible(field);
      for (int i = 0; i < iface->childCount(); ++i) {
        QAccessibleInterface* child = iface->child(i);
        if (qobject_cast<QToolButton*>(child->object())) arrows << child->text(QAccessible::Name);
      }
      QCOMPARE(arrows, QStringList({"Zwiększ", "Zmniejsz"}));
    }

    const QList<QPair<TBitBtn*, QString>> buttons = {{form->BitBtn1, "Zamknij"},
                                                     {form->SaveBtn, "Zapisz"},
                                                     {form->RestoreBtn, "Przywróć domyślne"}};
    for (const auto& [button, name] : buttons)
      QCOMPARE(Accessible(button)->text(QAccessible::Name), name);

    // The window itself is a window to screen readers (a frame), named by its title.
    QAccessibleInterface* window = Accessible(form.get());
    QCOMPARE(window->role(), QAccessible::Window);
    QCOMPARE(window->text(QAccessible::Name), QString("Okno pakietu Tarnel FB"));

    QAccessibleInterface* map = Accessible(preview->Map());
    QCOMPARE(map->text(QAccessible::Name), QString("Mapa ekranów"));
    QCOMPARE(map->text(QAccessible::Description),
             QString("Okno programu Tarnel FB otworzy się na ekranie 1 (głównym)."));
    TypeInto(form->LeftSe, "9000");
    QCOMPARE(map->text(QAccessible::Description),
             QString("Okno programu Tarnel FB znajdzie się poza wszystkimi ekranami."));
  }
};

int main(int argc, char** argv) {
  TApplication app(argc, argv);
  QApplication::setQuitOnLastWindowClosed(false);
  WindowPreviewTest test;
  return QTest::qExec(&test, argc, argv);
}

#include "window_preview_test.moc"
