// Graphics decoded and converted by Qt's imaging, raising the platform's errors with the
// graphic texts when that fails.
//
// Nothing in the program calls this: it is here so that the platform's replaceable texts
// it raises have a user; only the tests call it.
#ifndef OKNO_PLATFORM_CHECKS_GRAPHIC_LOADING_H
#define OKNO_PLATFORM_CHECKS_GRAPHIC_LOADING_H

#include <QByteArray>
#include <QImage>

#include "platform/texts/platform_errors.h"

// The kinds of graphic LoadGraphic reads.
enum TGraphicKind {
  gkBitmap,  // a BMP bitmap
  gkIcon,    // a Windows icon
  gkImage,   // any format the imaging component reads
};

// Decodes Data as a graphic of Kind. Raises EInvalidGraphic with SInvalidBitmap,
// SInvalidIcon or SInvalidImage when it does not decode.
QImage LoadGraphic(const QByteArray& Data, TGraphicKind Kind);

// Returns Image converted to Format. Raises EInvalidGraphic with SInvalidPixelFormat when
// Format is not a pixel format images can have (QImage::Format_Invalid or out of range).
QImage ConvertPixelFormat(const QImage& Image, QImage::Format Format);

#endif  // OKNO_PLATFORM_CHECKS_GRAPHIC_LOADING_H
