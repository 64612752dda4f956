// A whole-number field with up and down arrow buttons, following the platform's spin
// edit rather than QSpinBox: reading never clamps, setting clamps (unless the bounds
// are equal, which means no bounds), and an out-of-range value is clamped only when the
// focus leaves the field.
#ifndef OKNO_PLATFORM_CONTROLS_T_SPIN_EDIT_H
#define OKNO_PLATFORM_CONTROLS_T_SPIN_EDIT_H

#include <QLineEdit>
#include <cstdint>

class QToolButton;

class TSpinEdit : public QLineEdit {
  Q_OBJECT
  Q_PROPERTY(int minValue READ MinValue WRITE SetMinValue)
  Q_PROPERTY(int maxValue READ MaxValue WRITE SetMaxValue)
  Q_PROPERTY(int value READ Value WRITE SetValue)
 public:
  explicit TSpinEdit(QWidget* Parent = nullptr);

  int MinValue() const { return minValue; }
  int MaxValue() const { return maxValue; }
  void SetMinValue(int V);
  void SetMaxValue(int V);
  // Property setters under the names Qt's form compiler generates.
  void setMinValue(int V) { SetMinValue(V); }
  void setMaxValue(int V) { SetMaxValue(V); }
  void setValue(int V) { SetValue(V); }

  // The text read as a decimal whole number (an optional sign and ASCII digits, within
  // 32 bits, white space around it ignored); MinValue when it is not one. Never clamps.
  int Value() const;
  // Shows V, clamped into MinValue..MaxValue (unclamped when the two are equal), as
  // decimal text.
  void SetValue(int V);
  // V clamped into the bounds, or V itself when there are none.
  int CheckValue(int V) const;

 signals:
  // A typed character was refused (and the system beep sounded). Only digits, '+', '-',
  // the locale's decimal point and control characters are taken from the keyboard;
  // pasted text is taken as it is.
  void CharRefused();

 protected:
  void keyPressEvent(QKeyEvent* Event) override;
  void focusOutEvent(QFocusEvent* Event) override;
  void resizeEvent(QResizeEvent* Event) override;

 private:
  // Adds Delta to the value read and sets the sum, saturating at the 32-bit limits.
  void Step(int Delta);
  // Gives the field the focus when one of its arrow buttons is pressed.
  void TakeFocus();
  // Reads Text as a whole number; *Ok tells whether it was one.
  static int ParseWholeNumber(const QString& Text, bool* Ok);

  int minValue = 0;
  int maxValue = 0;
  QToolButton* upButton;
  QToolButton* downButton;
};

#endif  // OKNO_PLATFORM_CONTROLS_T_SPIN_EDIT_H
