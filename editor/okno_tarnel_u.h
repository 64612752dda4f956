// The settings window: four number fields and a state list holding the companion's
// window settings while the window is open, and buttons to close, save and restore.
#ifndef OKNO_EDITOR_OKNO_TARNEL_U_H
#define OKNO_EDITOR_OKNO_TARNEL_U_H

#include <QSize>

#include "platform/controls/t_form.h"

class QLabel;
class SettingsWatch;
class TBitBtn;
class TComboBox;
class TSpinEdit;
class WindowPreview;

class TForm1 : public TForm {
  Q_OBJECT
 public:
  // Builds the window and its controls from the layout resource.
  explicit TForm1(QWidget* Parent = nullptr);
  ~TForm1() override;

  TSpinEdit* Wse;
  QLabel* Label1;
  TSpinEdit* Hse;
  QLabel* Label2;
  QLabel* Label3;
  TSpinEdit* LeftSe;
  TSpinEdit* Topse;
  QLabel* Label4;
  QLabel* Label5;
  TBitBtn* BitBtn1;
  TBitBtn* SaveBtn;
  TBitBtn* RestoreBtn;
  TComboBox* StateCb;
  QLabel* Label6;
  // Opens the overlay on which the companion's window is placed with the mouse (Alt+M).
  TBitBtn* MouseBtn;

  // Puts the defaults into the controls; writes nothing.
  void RestoreBtnClick();
  // Writes the controls' values to the companion's settings file, after the fields the
  // user has not changed have taken what the file holds now, keeping the window painting
  // while another program holds the file's lock (RunWindowSave). Raises EIniFileException
  // when the file cannot be written, ESaveError (in Polish) when another program held the
  // lock or the disk reported an error after the values were saved.
  void SaveBtnClick();
  // Shows the values read from the companion's settings file (width and height clamped
  // to their fields' ranges), and follows the file from then on. Creates the settings
  // folder when missing.
  void FormCreate() override;
  // Shows the companion's window at its real place on the screens, to be moved and
  // resized with the mouse or the keys; the placed values go into the fields, and nothing
  // is written.
  void MouseBtnClick();

 protected:
  // Brings the window back to its designed size, in its own units, whenever its screen
  // (and with it the scale) changes, so that every control stays inside it.
  bool event(QEvent* Event) override;

 private:
  QSize designed;
  // Shows where the companion's window will land; deleted before the controls it watches.
  WindowPreview* preview;
  // Keeps the fields in step with the settings file while the window is open.
  SettingsWatch* watch;
};

// The one settings window, owned by the application object.
extern TForm1* Form1;

#endif  // OKNO_EDITOR_OKNO_TARNEL_U_H
