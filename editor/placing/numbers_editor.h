// The small box of the placing overlay in which the window's four numbers are typed.
#ifndef OKNO_EDITOR_PLACING_NUMBERS_EDITOR_H
#define OKNO_EDITOR_PLACING_NUMBERS_EDITOR_H

#include <QFrame>

#include "editor/preview/desktop_geometry.h"

class QSpinBox;

class NumbersEditor : public QFrame {
  Q_OBJECT
 public:
  // Shows Window's width, height, left and top, the width field focused and selected.
  NumbersEditor(const DesktopRect& Window, QWidget* Parent);

  // The four numbers as they stand.
  DesktopRect Typed() const;

 signals:
  // Enter: the user took the typed numbers; the box closes next.
  void Applied(const DesktopRect& Window);
  // Enter or Escape: the box is done and is going away.
  void Finished();

 protected:
  void keyPressEvent(QKeyEvent* Event) override;

 private:
  QSpinBox* widthField;
  QSpinBox* heightField;
  QSpinBox* leftField;
  QSpinBox* topField;
};

#endif  // OKNO_EDITOR_PLACING_NUMBERS_EDITOR_H
