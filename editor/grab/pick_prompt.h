// The prompt shown while the user picks one of several companion's windows by clicking
// it: a small popup over the settings window that holds the mouse and the keyboard, with
// a crosshair pointer everywhere. A left click anywhere is handed on; Escape or the
// right button closes it.
#ifndef OKNO_EDITOR_GRAB_PICK_PROMPT_H
#define OKNO_EDITOR_GRAB_PICK_PROMPT_H

#include <QLabel>

class PickPrompt : public QLabel {
  Q_OBJECT
 public:
  // A prompt showing Text, a child of Over placed over it when shown; deletes itself when
  // closed.
  PickPrompt(const QString& Text, QWidget* Over);

  // Shows the prompt over its window and takes the mouse and the keyboard.
  void Open();

 signals:
  // The user clicked with the left button; the prompt stays open.
  void Clicked();
  // The user closed the prompt without picking (Escape, the right button).
  void Cancelled();

 protected:
  void mousePressEvent(QMouseEvent* Event) override;
  void keyPressEvent(QKeyEvent* Event) override;

 private:
  QWidget* over;
};

#endif  // OKNO_EDITOR_GRAB_PICK_PROMPT_H
