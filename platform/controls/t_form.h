// Base of the program's windows: an ordinary top-level window with the button-face
// background, an OnCreate handler run once its controls exist, and a default button
// that Enter activates anywhere in the window unless the focus is on another button.
#ifndef OKNO_PLATFORM_CONTROLS_T_FORM_H
#define OKNO_PLATFORM_CONTROLS_T_FORM_H

#include <QWidget>

class TBitBtn;

class TForm : public QWidget {
  Q_OBJECT
 public:
  explicit TForm(QWidget* Parent = nullptr);
  ~TForm() override;

  // Runs the form's OnCreate handler through the handler guard.
  // Called by TApplication::CreateForm after construction.
  void DoCreate();

  // The button Enter activates when the focus is not on a push button: the first
  // visible, enabled TBitBtn of the window whose kind makes it the default button (it
  // keeps that role while its default look follows the focus); null when none.
  TBitBtn* DefaultButton() const;

 protected:
  // The form's OnCreate handler; the default does nothing.
  virtual void FormCreate() {}

  // Enter (Return or the keypad's Enter) that no control has taken clicks the focused
  // push button, or else the default button. Other keys, Escape among them, do nothing.
  void keyPressEvent(QKeyEvent* Event) override;

 private:
  // Moves the default button's look to the push button that has the focus, and back to
  // the default button when the focus moves to anything else in this window. What Enter
  // does is unchanged; the look only shows it.
  void FollowFocus(QWidget* Old, QWidget* Now);

  QMetaObject::Connection followFocus;
};

#endif  // OKNO_PLATFORM_CONTROLS_T_FORM_H
