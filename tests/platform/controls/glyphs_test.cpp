// The button glyphs read without image-format probing look exactly like the style's
// own standard icons, and a desktop icon theme still replaces them.
#include <QApplication>
#include <QDir>
#include <QIcon>
#include <QImage>
#include <QPushButton>
#include <QStyleFactory>
#include <QTest>
#include <memory>

#include "platform/controls/glyphs.h"
#include "support/temp_folder.h"

namespace {

// Renders the icon at a logical size, device pixel ratio and mode, then converts the result to one
// fixed pixel format so both sides of a comparison share the same format.
QImage Picture(const QIcon& icon, int size, qreal ratio, QIcon::Mode mode) {
  return icon.pixmap(QSize(size, size), ratio, mode)
      .toImage()
      .convertToFormat(QImage::Format_ARGB32_Premultiplied);
}

}  // namespace

class GlyphsTest : public QObject {
  Q_OBJECT
 private slots:
  // Clears the icon theme before each test, so a theme set by one data row or by the desktop-theme
  // test does not carry into the next.
  void init() { QIcon::setThemeName(QString()); }

  // Two styles times two themes times two pixmaps gives eight rows. The pixmap is stored as an int
  // and cast back to QStyle::StandardPixmap in the test.
  void SameAsTheStylesIcons_data() {
    QTest::addColumn<QString>("style");
    QTest::addColumn<QString>("theme");
    QTest::addColumn<int>("which");
    for (const char* style : {"Fusion", "Windows"}) {
      for (const char* theme : {"", "hicolor"}) {
        // An empty theme prints as "none" in the row name, so the first row is "Fusion/none/ok".
        QTest::addRow("%s/%s/ok", style, *theme ? theme : "none")
            << style << theme << int(QStyle::SP_DialogOkButton);
        QTest::addRow("%s/%s/close", style, *theme ? theme : "none")
            << style << theme << int(QStyle::SP_DialogCloseButton);
      }
    }
  }
  void SameAsTheStylesIcons() {
    QFETCH(QString, style);
    QFETCH(QString, theme);
    QFETCH(int, which);
    QIcon::setThemeName(theme);
    // QStyleFactory::create hands back a style that the caller deletes. Because `s` is declared
    // before `button`, the button is destroyed first and never outlives the style it was given.
    std::unique_ptr<QStyle> s(QStyleFactory::create(style));
    QVERIFY(s);
    QPushButton button;
    button.setStyle(s.get());
    const auto sp = QStyle::StandardPixmap(which);
    const QIcon ours = StandardGlyph(&button, sp);
    const QIcon theirs = s->standardIcon(sp, nullptr, &button);
    QVERIFY(!ours.isNull());
    // Five sizes, three ratios and three modes make 45 pixel-for-pixel comparisons per data row.
    for (int size : {16, 20, 24, 32, 48}) {
      for (qreal ratio : {1.0, 1.5, 2.0}) {
        for (QIcon::Mode mode : {QIcon::Normal, QIcon::Disabled, QIcon::Active}) {
          QCOMPARE(Picture(ours, size, ratio, mode), Picture(theirs, size, ratio, mode));
        }
      }
    }
  }

  // Builds a minimal icon theme in a temporary folder: an index declaring one fixed 16-pixel
  // directory, plus a plain green dialog-ok.png inside it.
  void ADesktopIconThemeStillReplacesThem() {
    TempFolder folder;
    const QString root = QString::fromStdString(folder.Path());
    QVERIFY(QDir(root).mkpath("Spring/16x16/actions"));
    QFile index(root + "/Spring/index.theme");
    QVERIFY(index.open(QIODevice::WriteOnly));
    index.write(
        "[Icon Theme]\nName=Spring\nDirectories=16x16/actions\n\n"
        "[16x16/actions]\nSize=16\nType=Fixed\n");
    index.close();
    QImage green(16, 16, QImage::Format_ARGB32);
    green.fill(Qt::green);
    QVERIFY(green.save(root + "/Spring/16x16/actions/dialog-ok.png"));
    // The search paths are restored before the comparison, so a failing QCOMPARE, which returns
    // from the test, cannot leave the fake theme in place.
    const QStringList paths = QIcon::themeSearchPaths();
    QIcon::setThemeSearchPaths({root});
    QIcon::setThemeName("Spring");
    QPushButton button;
    const QImage picture =
        Picture(StandardGlyph(&button, QStyle::SP_DialogOkButton), 16, 1.0, QIcon::Normal);
    QIcon::setThemeSearchPaths(paths);
    // A green centre pixel shows the glyph came from the theme file and not from the style.
    QCOMPARE(picture.pixelColor(8, 8), QColor(Qt::green));
  }

  void PngIconOfAMissingOrForeignFileIsNull() {
    TempFolder folder;
    const QString dir = QString::fromStdString(folder.Path());
    // A non-square 21×17 image lets the size check catch swapped width and height.
    QImage red(21, 17, QImage::Format_ARGB32);
    red.fill(Qt::red);
    QVERIFY(red.save(dir + "/glyph.png"));
    QVERIFY(red.save(dir + "/glyph.bmp", "BMP"));
    const QIcon icon = PngIcon({dir + "/glyph.png"});
    QVERIFY(!icon.isNull());
    // The icon reports exactly the file's own size, with no scaled variants added.
    QCOMPARE(icon.availableSizes(), QList<QSize>{QSize(21, 17)});
    QVERIFY(PngIcon({dir + "/missing.png"}).isNull());
    QVERIFY(PngIcon({dir + "/glyph.bmp"}).isNull());
  }
};

QTEST_MAIN(GlyphsTest)
#include "glyphs_test.moc"
