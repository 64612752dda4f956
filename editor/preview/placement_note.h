// The one-line note under the screen map: what a field will save when its text will not
// be saved as shown, or that the companion's window will be out of reach, with a button
// that offers to centre it.
#ifndef OKNO_EDITOR_PREVIEW_PLACEMENT_NOTE_H
#define OKNO_EDITOR_PREVIEW_PLACEMENT_NOTE_H

#include <QWidget>

class QLabel;
class QPushButton;

class PlacementNoteLine : public QWidget {
  Q_OBJECT
 public:
  explicit PlacementNoteLine(QWidget* Parent = nullptr);

  // Shows Text (hides the line when it is empty); OfferCentre shows the centring button.
  void SetNote(const QString& Text, bool OfferCentre);

  QString Text() const;
  QPushButton* CentreButton() const { return centreButton; }

 signals:
  // The user asked to centre the companion's window on the primary screen.
  void CentreRequested();

 protected:
  void resizeEvent(QResizeEvent* Event) override;

 private:
  void Relayout();

  QLabel* icon;
  QLabel* label;
  QPushButton* centreButton;
};

#endif  // OKNO_EDITOR_PREVIEW_PLACEMENT_NOTE_H
