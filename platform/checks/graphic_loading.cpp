// Only the tests call this, so that the replaceable texts have a user (see graphic_loading.h).
#include "platform/checks/graphic_loading.h"

#include "platform/texts/res_strings.h"

QImage LoadGraphic(const QByteArray& Data, TGraphicKind Kind) {
  // A null format lets Qt detect the format from Data; "BMP" and "ICO" force that one decoder.
  const char* format = Kind == gkBitmap ? "BMP" : Kind == gkIcon ? "ICO" : nullptr;
  const TResStringRec& error = Kind == gkBitmap ? SInvalidBitmap
                               : Kind == gkIcon ? SInvalidIcon
                                                : SInvalidImage;
  QImage image = QImage::fromData(Data, format);
  if (image.isNull()) throw EInvalidGraphic(LoadResString(error));
  return image;
}

QImage ConvertPixelFormat(const QImage& Image, QImage::Format Format) {
  // Values at or below Format_Invalid, or at NImageFormats and above, are no pixel format, so they
  // raise before convertToFormat is reached.
  if (Format <= QImage::Format_Invalid || Format >= QImage::NImageFormats)
    throw EInvalidGraphic(LoadResString(SInvalidPixelFormat));
  return Image.convertToFormat(Format);
}
