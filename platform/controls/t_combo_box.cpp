/*
 * Exposes the current entry of a non-editable combo box by position.
 */
#include "platform/controls/t_combo_box.h"

TComboBox::TComboBox(QWidget* Parent) : QComboBox(Parent) { setEditable(false); }

int TComboBox::ItemIndex() const { return currentIndex(); }

void TComboBox::SetItemIndex(int Index) {
  setCurrentIndex(Index >= 0 && Index < count() ? Index : -1);
}
