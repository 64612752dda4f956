// A thin frame drawn around the place on the desktop where the companion's window will
// open: a frameless top-level window that lets clicks through and never takes the focus.
#ifndef OKNO_EDITOR_PREVIEW_WINDOW_OUTLINE_H
#define OKNO_EDITOR_PREVIEW_WINDOW_OUTLINE_H

#include <QWidget>

class WindowOutline : public QWidget {
  Q_OBJECT
 public:
  WindowOutline();

  // Whether the platform lets a program place its top-level windows where it wants (X11
  // does, Wayland does not).
  static bool Supported();

  // Frames Area, given in the device-independent pixels of the screen it lies on.
  void ShowAround(const QRect& Area);

  // The frame's width in device-independent pixels.
  static constexpr int Border = 3;

 protected:
  void paintEvent(QPaintEvent* Event) override;
  void resizeEvent(QResizeEvent* Event) override;
};

#endif  // OKNO_EDITOR_PREVIEW_WINDOW_OUTLINE_H
