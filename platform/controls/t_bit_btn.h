// A push button with a glyph and a kind: bkOK is the window's default button with the
// OK glyph, bkClose closes its window with the close glyph, bkCustom shows its own glyph.
// Its OnClick handler runs through the handler guard.
#ifndef OKNO_PLATFORM_CONTROLS_T_BIT_BTN_H
#define OKNO_PLATFORM_CONTROLS_T_BIT_BTN_H

#include <QPushButton>
#include <functional>

enum TBitBtnKind { bkCustom, bkOK, bkClose };

class TBitBtn : public QPushButton {
  Q_OBJECT
 public:
  explicit TBitBtn(QWidget* Parent = nullptr);

  TBitBtnKind Kind() const { return kind; }
  // Whether this is the window's default button (bkOK makes it so): the one Enter presses
  // while the focus is on no button. Its default look can move to a focused button.
  bool Default() const { return defaultRole; }
  // Sets the kind, with its glyph (bkOK, bkClose) and its default-button role (bkOK).
  void SetKind(TBitBtnKind K);
  void setKind(TBitBtnKind K) { SetKind(K); }

  // Makes Method of Target the handler run when the button is clicked: by the mouse,
  // Space or Enter while it has the focus, its accelerator, or (the default button)
  // Enter elsewhere in its window.
  template <class T>
  void SetOnClick(T* Target, void (T::*Method)()) {
    onClick = [Target, Method] { (Target->*Method)(); };
  }

 protected:
  // Draws a plain focus ring over the style's button while the button has the focus.
  void paintEvent(QPaintEvent* Event) override;
  // Enter and Return click the button while it has the focus.
  void keyPressEvent(QKeyEvent* Event) override;
  // The button's accelerator clicks it at once and leaves the focus where it is.
  bool event(QEvent* Event) override;

 private:
  // Runs the OnClick handler through the handler guard; a bkClose button then closes
  // its window.
  void Clicked();

  TBitBtnKind kind = bkCustom;
  bool defaultRole = false;
  std::function<void()> onClick;
};

#endif  // OKNO_PLATFORM_CONTROLS_T_BIT_BTN_H
