// The one-line note under the screen map: what a field will save when its text will not
// be saved as shown, that the companion's window will be out of reach, with a button
// that offers to centre it, or another note with a button of its own. A new text is
// announced to screen readers.
#ifndef OKNO_EDITOR_PREVIEW_PLACEMENT_NOTE_H
#define OKNO_EDITOR_PREVIEW_PLACEMENT_NOTE_H

#include <QWidget>

class QLabel;
class QPushButton;

class PlacementNoteLine : public QWidget {
  Q_OBJECT
 public:
  explicit PlacementNoteLine(QWidget* Parent = nullptr);

  // Shows Text (hides the line when it is empty); OfferCentre shows the centring button,
  // a non-empty ActionCaption a button of that caption (with its accelerator) instead.
  void SetNote(const QString& Text, bool OfferCentre, const QString& ActionCaption = {});

  QString Text() const;
  QPushButton* CentreButton() const { return centreButton; }
  // The button of ActionCaption; null until a note first offered one.
  QPushButton* ActionButton() const { return actionButton; }

 signals:
  // The user asked to centre the companion's window on the primary screen.
  void CentreRequested();
  // The user pressed the button of the note's ActionCaption.
  void ActionRequested();

 protected:
  void resizeEvent(QResizeEvent* Event) override;

 private:
  void Relayout();

  QLabel* icon;
  QLabel* label;
  QString text;
  QPushButton* centreButton;
  QPushButton* actionButton = nullptr;
};

#endif  // OKNO_EDITOR_PREVIEW_PLACEMENT_NOTE_H
