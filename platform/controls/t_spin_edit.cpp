#include "platform/controls/t_spin_edit.h"

#include <QApplication>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QLocale>
#include <QStyle>
#include <QToolButton>
#include <limits>
#include <optional>

#include "platform/profile/whole_number.h"

namespace {

// Width of the column of arrow buttons at the field's right edge.
constexpr int ArrowColumnWidth = 16;

QToolButton* MakeArrowButton(QWidget* Parent, Qt::ArrowType Arrow) {
  auto* button = new QToolButton(Parent);
  button->setArrowType(Arrow);
  button->setFocusPolicy(Qt::NoFocus);
  button->setAutoRepeat(true);
  button->setCursor(Qt::ArrowCursor);
  button->setIconSize(QSize(8, 8));
  return button;
}

// True for a character the field takes from the keyboard: an ASCII digit, a sign, the
// locale's decimal point or a control character.
bool IsAcceptedText(const QString& Text) {
  if (Text == QLocale().decimalPoint()) return true;
  for (const QChar c : Text) {
    const char16_t u = c.unicode();
    const bool accepted =
        (u >= u'0' && u <= u'9') || u == u'+' || u == u'-' || u < 0x20 || u == 0x7F;
    if (!accepted) return false;
  }
  return true;
}

}  // namespace

TSpinEdit::TSpinEdit(QWidget* Parent) : QLineEdit(Parent) {
  upButton = MakeArrowButton(this, Qt::UpArrow);
  downButton = MakeArrowButton(this, Qt::DownArrow);
  upButton->setAccessibleName("Zwiększ");
  downButton->setAccessibleName("Zmniejsz");
  connect(upButton, &QToolButton::pressed, this, &TSpinEdit::TakeFocus);
  connect(downButton, &QToolButton::pressed, this, &TSpinEdit::TakeFocus);
  connect(upButton, &QToolButton::clicked, this, [this] { Step(1); });
  connect(downButton, &QToolButton::clicked, this, [this] { Step(-1); });
  setTextMargins(0, 0, ArrowColumnWidth, 0);
}

void TSpinEdit::SetMinValue(int V) { minValue = V; }

void TSpinEdit::SetMaxValue(int V) { maxValue = V; }

int TSpinEdit::Value() const {
  bool ok = false;
  const int value = ParseWholeNumber(text(), &ok);
  return ok ? value : minValue;
}

void TSpinEdit::SetValue(int V) { setText(QString::number(CheckValue(V))); }

int TSpinEdit::CheckValue(int V) const {
  if (maxValue == minValue) return V;
  if (V < minValue) return minValue;
  if (V > maxValue) return maxValue;
  return V;
}

int TSpinEdit::ParseWholeNumber(const QString& Text, bool* Ok) {
  // White space around the number, as pasted text often carries, is not part of it.
  const std::optional<std::int64_t> value =
      ParseDecimal(Text.trimmed().toStdString(), std::numeric_limits<int>::min(),
                   std::numeric_limits<int>::max());
  *Ok = value.has_value();
  return value ? static_cast<int>(*value) : 0;
}

void TSpinEdit::keyPressEvent(QKeyEvent* Event) {
  switch (Event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
      // Left to the window, which activates its default button.
      Event->ignore();
      return;
    case Qt::Key_Up:
      Step(1);
      Event->accept();
      return;
    case Qt::Key_Down:
      Step(-1);
      Event->accept();
      return;
    default:
      break;
  }
  // Ctrl and Ctrl+Shift combinations are shortcuts that insert nothing; every other key
  // with a text would put that text into the field.
  const Qt::KeyboardModifiers mods = Event->modifiers() & ~(Qt::ShiftModifier | Qt::KeypadModifier);
  if (mods != Qt::ControlModifier && !Event->text().isEmpty() && !IsAcceptedText(Event->text())) {
    QApplication::beep();
    Event->accept();
    emit CharRefused();
    return;
  }
  QLineEdit::keyPressEvent(Event);
}

void TSpinEdit::focusOutEvent(QFocusEvent* Event) {
  QLineEdit::focusOutEvent(Event);
  // Only a move of the focus inside the window counts as leaving the field; switching to
  // another window or opening a popup leaves the typed text as it is.
  if (Event->reason() == Qt::ActiveWindowFocusReason || Event->reason() == Qt::PopupFocusReason)
    return;
  const int value = Value();
  if (CheckValue(value) != value) SetValue(value);
}

void TSpinEdit::resizeEvent(QResizeEvent* Event) {
  QLineEdit::resizeEvent(Event);
  const int frame = style()->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, this);
  const QRect inner = rect().adjusted(frame, frame, -frame, -frame);
  const int upHeight = inner.height() / 2;
  const int left = inner.right() + 1 - ArrowColumnWidth;
  upButton->setGeometry(left, inner.top(), ArrowColumnWidth, upHeight);
  downButton->setGeometry(left, inner.top() + upHeight, ArrowColumnWidth,
                          inner.height() - upHeight);
}

void TSpinEdit::Step(int Delta) {
  if (isReadOnly()) {
    QApplication::beep();
    return;
  }
  const std::int64_t next = std::int64_t{Value()} + Delta;
  if (next > std::numeric_limits<int>::max())
    SetValue(std::numeric_limits<int>::max());
  else if (next < std::numeric_limits<int>::min())
    SetValue(std::numeric_limits<int>::min());
  else
    SetValue(static_cast<int>(next));
}

void TSpinEdit::TakeFocus() {
  if (!hasFocus()) setFocus(Qt::MouseFocusReason);
}
