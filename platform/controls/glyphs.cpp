#include "platform/controls/glyphs.h"

#include <QImageReader>
#include <QPixmap>
#include <QWidget>

namespace {

// Qt's own pictures of the OK and close buttons, in the sizes its styles offer.
QStringList QtButtonPictures(QStyle::StandardPixmap which) {
  const char* name = nullptr;
  switch (which) {
    case QStyle::SP_DialogOkButton:
      name = "ok";
      break;
    case QStyle::SP_DialogCloseButton:
      name = "close";
      break;
    default:
      return {};
  }
  QStringList files;
  for (int size : {16, 32, 128})
    files << QStringLiteral(":/qt-project.org/styles/commonstyle/images/standardbutton-%1-%2.png")
                 .arg(QLatin1String(name))
                 .arg(size);
  return files;
}

// True when the standard icons come from the style's built-in pictures: Qt's own
// Fusion or Windows style, and no icon theme beyond hicolor (which holds application
// icons only), so the theme search the style makes first finds nothing.
bool BuiltInPicturesApply(const QStyle* style) {
  const QString theme = QIcon::themeName();
  if (!theme.isEmpty() && theme != QLatin1String("hicolor")) return false;
  const QString name = style->name();
  return name.compare(QLatin1String("fusion"), Qt::CaseInsensitive) == 0 ||
         name.compare(QLatin1String("windows"), Qt::CaseInsensitive) == 0;
}

}  // namespace

QIcon PngIcon(const QStringList& Files) {
  QIcon icon;
  for (const QString& file : Files) {
    QImageReader reader(file, "png");
    reader.setAutoDetectImageFormat(false);
    const QImage image = reader.read();
    if (image.isNull()) return QIcon();
    icon.addPixmap(QPixmap::fromImage(image));
  }
  return icon;
}

QIcon StandardGlyph(const QWidget* Widget, QStyle::StandardPixmap Which) {
  QStyle* style = Widget->style();
  if (BuiltInPicturesApply(style)) {
    const QIcon icon = PngIcon(QtButtonPictures(Which));
    if (!icon.isNull()) return icon;
  }
  return style->standardIcon(Which, nullptr, Widget);
}
