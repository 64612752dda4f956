// Pictures for buttons and windows, read without the toolkit's image-format probing.
// Reading a picture through QIcon's file constructor asks every image-format plugin
// whether it knows the file (loading each plugin and its libraries), and a style's
// standard icon first searches the desktop's icon theme; both cost start-up time.
#ifndef OKNO_PLATFORM_CONTROLS_GLYPHS_H
#define OKNO_PLATFORM_CONTROLS_GLYPHS_H

#include <QIcon>
#include <QStringList>
#include <QStyle>

// Returns an icon holding the picture of each PNG file in Files (one per size), read as
// PNG without asking the image-format plugins. Returns a null icon when a file cannot
// be read as PNG.
QIcon PngIcon(const QStringList& Files);

// Returns Widget's style's standard icon Which (SP_DialogOkButton or SP_DialogCloseButton
// are the ones read directly): the same pictures the style would give, read directly
// when the style is one of Qt's own and there is no desktop icon theme that could
// replace them, else the style's own icon.
QIcon StandardGlyph(const QWidget* Widget, QStyle::StandardPixmap Which);

#endif  // OKNO_PLATFORM_CONTROLS_GLYPHS_H
