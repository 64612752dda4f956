/*
 * Shows "Plik: " followed by the path (ShortPath) elided in the middle to the label's width. Show
 * stores the path and place, puts the full text into the tooltip and accessible description, and
 * elides; every resize elides again from the stored path, so no text is lost by earlier
 * shortening.
 */
#include "editor/wine/file_line.h"

#include <QFontMetrics>

#include "editor/wine/target_texts.h"

namespace {

const char* const Caption = "Plik: ";

}  // namespace

FileLine::FileLine(QWidget* Parent) : QLabel(Parent) {
  setObjectName("FileLbl");
  // Above the first fields' captions and beside the close button: a strip the layout
  // leaves free.
  setGeometry(40, 4, 310, 16);
  setTextFormat(Qt::PlainText);
  setForegroundRole(QPalette::WindowText);
  setAccessibleName(QStringLiteral("Plik ustawień"));
}

void FileLine::Show(const std::string& FileName, const std::string& Place) {
  path = QString::fromStdString(FileName);
  place = QString::fromStdString(Place);
  setToolTip(FullText());
  setAccessibleDescription(FullText());
  Elide();
}

QString FileLine::FullText() const {
  return QStringLiteral("Plik ustawień: ") + path +
         (place.isEmpty() ? QString() : QStringLiteral(" (") + place + QStringLiteral(")"));
}

void FileLine::resizeEvent(QResizeEvent* Event) {
  QLabel::resizeEvent(Event);
  // The base handler runs first, so width() is already the new one.
  Elide();
}

void FileLine::Elide() {
  const QFontMetrics metrics(font());
  const QString caption = QString::fromUtf8(Caption);
  const QString shown = QString::fromStdString(ShortPath(path.toStdString()));
  // The room for the path is the label width less the caption's width; the tooltip keeps the whole
  // path.
  setText(caption +
          metrics.elidedText(shown, Qt::ElideMiddle, width() - metrics.horizontalAdvance(caption)));
}
