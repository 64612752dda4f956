// Base of the program's windows: an ordinary top-level window with the button-face
// background, an OnCreate handler run once its controls exist, and a default button
// that Enter activates anywhere in the window unless the focus is on another button.
#ifndef OKNO_PLATFORM_T_FORM_H
#define OKNO_PLATFORM_T_FORM_H

#include <QWidget>

class QAbstractButton;

class TForm : public QWidget {
  Q_OBJECT
 public:
  explicit TForm(QWidget* Parent = nullptr);

  // Runs the form's OnCreate handler through the application's handler guard.
  // Called by TApplication::CreateForm after construction.
  void DoCreate();

 protected:
  // The form's OnCreate handler; the default does nothing.
  virtual void FormCreate() {}

  void keyPressEvent(QKeyEvent* Event) override;
};

#endif  // OKNO_PLATFORM_T_FORM_H
