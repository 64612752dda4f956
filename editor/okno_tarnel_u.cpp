#include "editor/okno_tarnel_u.h"

#include <QFont>
#include <QLabel>

#include "editor/preview/window_preview.h"
#include "editor/window_save.h"
#include "editor/window_settings.h"
#include "platform/controls/glyphs.h"
#include "ui_okno_tarnel_u.h"

TForm1* Form1 = nullptr;

TForm1::TForm1(QWidget* Parent) : TForm(Parent) {
  // Tahoma at a character height of 12 pixels, or the closest sans-serif at hand. Set
  // before the controls exist, so that they are built in it and the application's
  // default font is never loaded for them.
  QFont font = this->font();
  font.setFamilies({"Tahoma", "Liberation Sans", "Arimo", "DejaVu Sans"});
  font.setStyleHint(QFont::SansSerif);
  font.setPixelSize(12);
  setFont(font);

  Ui::TForm1 ui;
  ui.setupUi(this);
  Wse = ui.Wse;
  Label1 = ui.Label1;
  Hse = ui.Hse;
  Label2 = ui.Label2;
  Label3 = ui.Label3;
  LeftSe = ui.LeftSe;
  Topse = ui.Topse;
  Label4 = ui.Label4;
  Label5 = ui.Label5;
  BitBtn1 = ui.BitBtn1;
  SaveBtn = ui.SaveBtn;
  RestoreBtn = ui.RestoreBtn;
  StateCb = ui.StateCb;
  Label6 = ui.Label6;

  // Captions size themselves to their text: a fallback font wider than Tahoma widens
  // them instead of cutting their last letters off.
  for (QLabel* label : {Label1, Label2, Label3, Label4, Label5, Label6}) {
    label->resize(label->size().expandedTo(label->sizeHint()));
  }

  RestoreBtn->setIcon(PngIcon({":/okno/restore_glyph.png"}));
  RestoreBtn->setIconSize(QSize(21, 17));

  SaveBtn->SetOnClick(this, &TForm1::SaveBtnClick);
  RestoreBtn->SetOnClick(this, &TForm1::RestoreBtnClick);

  // Where the companion's window will land: screen map, notes, outline, screen-reader names.
  preview = new WindowPreview({Wse,
                               Hse,
                               LeftSe,
                               Topse,
                               StateCb,
                               Label1,
                               Label2,
                               Label4,
                               Label5,
                               Label6,
                               {BitBtn1, SaveBtn, RestoreBtn}},
                              this);
}

TForm1::~TForm1() { delete preview; }

void TForm1::FormCreate() {
  const WindowSettings s = ReadWindowSettings(TargetIniFileName());
  Wse->SetValue(s.Width);
  Hse->SetValue(s.Height);
  LeftSe->SetValue(s.Left);
  Topse->SetValue(s.Top);
  StateCb->SetItemIndex(s.State);
}

void TForm1::SaveBtnClick() {
  const std::string fileName = TargetIniFileName();
  const WindowSettings s{Wse->Value(), Hse->Value(), LeftSe->Value(), Topse->Value(),
                         StateCb->ItemIndex()};
  RunWindowSave(fileName, [&] { WriteWindowSettings(fileName, s); });
}

void TForm1::RestoreBtnClick() {
  Wse->SetValue(DefaultWindowSettings.Width);
  Hse->SetValue(DefaultWindowSettings.Height);
  LeftSe->SetValue(DefaultWindowSettings.Left);
  Topse->SetValue(DefaultWindowSettings.Top);
  StateCb->SetItemIndex(wsNormal);
}
