// Shows the user of the settings window where the companion's window will land: the
// screen map, the note line, the warning frames of fields whose text will not be saved
// as shown, and the outline on the desktop while a number field has the focus. Also gives
// the window's controls the names a screen reader reads.
#ifndef OKNO_EDITOR_PREVIEW_WINDOW_PREVIEW_H
#define OKNO_EDITOR_PREVIEW_WINDOW_PREVIEW_H

#include <QObject>
#include <QPointer>
#include <array>
#include <memory>
#include <vector>

#include "editor/preview/desktop_geometry.h"
#include "editor/preview/landing_rules.h"

class PlacementNoteLine;
class QAbstractButton;
class QLabel;
class QScreen;
class QWidget;
class ScreenMap;
class TComboBox;
class TSpinEdit;
class WindowOutline;

// The settings window's controls the preview follows and names, filled in by the window.
struct PreviewFields {
  TSpinEdit* Width;
  TSpinEdit* Height;
  TSpinEdit* Left;
  TSpinEdit* Top;
  TComboBox* State;  // its entries in the order of WindowStateCode
  // The captions of the five fields, in the same order.
  QLabel* WidthCaption;
  QLabel* HeightCaption;
  QLabel* LeftCaption;
  QLabel* TopCaption;
  QLabel* StateCaption;
  // Buttons whose accessible name is their text without the accelerator's '&'.
  std::vector<QAbstractButton*> Buttons;
};

class WindowPreview : public QObject {
  Q_OBJECT
 public:
  // Adds the map and the note line to the settings window Form, in its free area below
  // the restore button, and follows Fields and the desktop's screens from now on.
  WindowPreview(const PreviewFields& Fields, QWidget* Form);
  ~WindowPreview() override;

  ScreenMap* Map() const { return map; }
  PlacementNoteLine* Note() const { return note; }
  // The outline on the desktop; null until a number field first has the focus.
  WindowOutline* Outline() const { return outline.get(); }
  // Whether Field shows the warning frame.
  bool Warned(const TSpinEdit* Field) const;

  // The companion's window as the fields read now.
  CompanionWindow Window() const;

  // Shows Text on the note line, with a button of ActionCaption when that is not empty,
  // unless a field's note is shown; the placement's note shows only when Text is empty.
  void SetFileNote(const QString& Text, const QString& ActionCaption);

  // Where the map and the note line sit in the form's client area.
  static const QRect MapArea;
  static const QRect NoteArea;

 protected:
  bool eventFilter(QObject* Watched, QEvent* Event) override;

 private:
  // Brings the map, the note, the frames and the outline up to date.
  void Refresh();
  void RefreshOutline(const std::vector<ScreenInfo>& Screens, const CompanionWindow& W);
  void CentreOnPrimaryScreen();
  // Puts a window dragged on the map into the left and top fields.
  void MoveWindowTo(std::int64_t Left, std::int64_t Top);
  void WatchScreen(QScreen* Screen);
  void SetUpAccessibility();

  PreviewFields controls;
  QWidget* form;
  ScreenMap* map;
  PlacementNoteLine* note;
  std::unique_ptr<WindowOutline> outline;
  std::array<TSpinEdit*, 4> fields;
  std::array<QWidget*, 4> frames;
  QString fileNote;
  QString fileNoteAction;
};

#endif  // OKNO_EDITOR_PREVIEW_WINDOW_PREVIEW_H
