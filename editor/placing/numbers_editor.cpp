/*
 * A framed box of four spin fields filled from a rectangle. Enter takes in any half-typed text,
 * emits Applied with the four numbers and then Finished; Escape emits only Finished; every other
 * key goes to the frame as usual.
 */
#include "editor/placing/numbers_editor.h"

#include <QFormLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QSpinBox>
#include <algorithm>

#include "editor/placing/placing_rules.h"
#include "editor/placing/placing_texts.h"

namespace {

QSpinBox* Field(int Min, int Max, std::int64_t Value, QWidget* Parent) {
  auto* field = new QSpinBox(Parent);
  field->setRange(Min, Max);
  // Clamped before the int cast, so a 64-bit value out of range shows as the nearest bound, for
  // example 50 in a range of 100 to 4000 shows 100.
  field->setValue(static_cast<int>(std::clamp<std::int64_t>(Value, Min, Max)));
  // With tracking off, a field's value changes only when its text is taken in, which is why Enter
  // calls interpretText.
  field->setKeyboardTracking(false);
  return field;
}

}  // namespace

NumbersEditor::NumbersEditor(const DesktopRect& Window, QWidget* Parent) : QFrame(Parent) {
  setFrameShape(QFrame::StyledPanel);
  setAutoFillBackground(true);
  setAccessibleName(NumbersEditorName);
  const SizeLimits limits;
  widthField = Field(int(limits.MinWidth), int(limits.MaxWidth), Window.Width, this);
  heightField = Field(int(limits.MinHeight), int(limits.MaxHeight), Window.Height, this);
  leftField = Field(-TypedPositionLimit, TypedPositionLimit, Window.Left, this);
  topField = Field(-TypedPositionLimit, TypedPositionLimit, Window.Top, this);
  auto* form = new QFormLayout(this);
  form->addRow(NumbersEditorWidth, widthField);
  form->addRow(NumbersEditorHeight, heightField);
  form->addRow(NumbersEditorLeft, leftField);
  form->addRow(NumbersEditorTop, topField);
  form->addRow(new QLabel(NumbersEditorHelp, this));
  adjustSize();
  setFocusProxy(widthField);
  widthField->selectAll();
}

DesktopRect NumbersEditor::Typed() const {
  return {leftField->value(), topField->value(), widthField->value(), heightField->value()};
}

void NumbersEditor::keyPressEvent(QKeyEvent* Event) {
  switch (Event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
      // Text still being typed is not yet the field's value; interpretText takes it in so that
      // Typed reads what was typed.
      for (QSpinBox* f : {widthField, heightField, leftField, topField}) f->interpretText();
      emit Applied(Typed());
      emit Finished();
      break;
    case Qt::Key_Escape:
      emit Finished();
      break;
    default:
      QFrame::keyPressEvent(Event);
      return;
  }
  // Only Enter and Escape are marked handled here; other keys returned above.
  Event->accept();
}
