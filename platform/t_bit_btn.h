// A push button with a glyph and a kind: bkOK is the window's default button with the
// OK glyph, bkClose closes its window with the close glyph, bkCustom shows its own glyph.
// Its OnClick handler runs through the application's handler guard.
#ifndef OKNO_PLATFORM_T_BIT_BTN_H
#define OKNO_PLATFORM_T_BIT_BTN_H

#include <QPushButton>
#include <functional>

enum TBitBtnKind { bkCustom, bkOK, bkClose };

class TBitBtn : public QPushButton {
  Q_OBJECT
 public:
  explicit TBitBtn(QWidget* Parent = nullptr);

  TBitBtnKind Kind() const { return kind; }
  // Sets the kind, with its glyph (bkOK, bkClose) and its default-button role (bkOK).
  void SetKind(TBitBtnKind K);
  void setKind(TBitBtnKind K) { SetKind(K); }

  // Makes Method of Target the handler run when the button is clicked.
  template <class T>
  void SetOnClick(T* Target, void (T::*Method)()) {
    onClick = [Target, Method] { (Target->*Method)(); };
  }

 private:
  void Clicked();

  TBitBtnKind kind = bkCustom;
  std::function<void()> onClick;
};

#endif  // OKNO_PLATFORM_T_BIT_BTN_H
