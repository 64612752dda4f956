// A pick-only list whose chosen entry is read and set by position.
#ifndef OKNO_PLATFORM_CONTROLS_T_COMBO_BOX_H
#define OKNO_PLATFORM_CONTROLS_T_COMBO_BOX_H

#include <QComboBox>

class TComboBox : public QComboBox {
  Q_OBJECT
  Q_PROPERTY(int itemIndex READ ItemIndex WRITE SetItemIndex)
 public:
  explicit TComboBox(QWidget* Parent = nullptr);

  // Position of the chosen entry, -1 when none is chosen.
  int ItemIndex() const;
  // Chooses the entry at Index; an Index outside the list leaves no entry chosen.
  void SetItemIndex(int Index);
  void setItemIndex(int Index) { SetItemIndex(Index); }
};

#endif  // OKNO_PLATFORM_CONTROLS_T_COMBO_BOX_H
