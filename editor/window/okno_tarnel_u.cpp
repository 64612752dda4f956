#include "editor/window/okno_tarnel_u.h"

#include <QCloseEvent>
#include <QEvent>
#include <QFont>
#include <QLabel>
#include <QTimer>
#include <chrono>
#include <thread>
#include <utility>

#include "editor/grab/window_grab.h"
#include "editor/placing/mouse_placing.h"
#include "editor/placing/placing_texts.h"
#include "editor/preview/placement_note.h"
#include "editor/preview/window_preview.h"
#include "editor/settings/setting_rules.h"
#include "editor/settings/window_settings.h"
#include "editor/watch/settings_reading.h"
#include "editor/watch/settings_watch.h"
#include "editor/window/window_save.h"
#include "editor/wine/file_line.h"
#include "editor/wine/target_start.h"
#include "platform/controls/glyphs.h"
#include "platform/controls/handler_guard.h"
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
  designed = size();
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
  MouseBtn = ui.MouseBtn;
  GrabBtn = ui.GrabBtn;
  // The number fields hold the ranges of the settings table.
  const std::pair<TSpinEdit*, Setting> numbers[] = {{Wse, Setting::Width},
                                                    {Hse, Setting::Height},
                                                    {LeftSe, Setting::Left},
                                                    {Topse, Setting::Top}};
  for (const auto& [field, setting] : numbers) {
    field->SetMinValue(RuleOf(setting).FieldMin);
    field->SetMaxValue(RuleOf(setting).FieldMax);
  }

  // Captions size themselves to their text: a fallback font wider than Tahoma widens
  // them instead of cutting their last letters off.
  for (QLabel* label : {Label1, Label2, Label3, Label4, Label5, Label6}) {
    label->resize(label->size().expandedTo(label->sizeHint()));
  }

  RestoreBtn->setIcon(PngIcon({":/okno/restore_glyph.png"}));
  RestoreBtn->setIconSize(QSize(21, 17));

  SaveBtn->SetOnClick(this, &TForm1::SaveBtnClick);
  RestoreBtn->SetOnClick(this, &TForm1::RestoreBtnClick);
  MouseBtn->SetOnClick(this, &TForm1::MouseBtnClick);
  MouseBtn->setAccessibleDescription(PlacingButtonDescription);
  fileLine = new FileLine(this);
  GrabBtn->SetOnClick(this, &TForm1::GrabBtnClick);
  SetUpWindowGrabButton(GrabBtn);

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
                               {BitBtn1, SaveBtn, RestoreBtn, MouseBtn, GrabBtn}},
                              this);
  // The settings file as other programs change it: the fields the user has not changed
  // follow it, and the note tells about the others.
  watch = new SettingsWatch({Wse, Hse, LeftSe, Topse, StateCb}, this);
  save = new WindowSave(this);
  connect(watch, &SettingsWatch::NoteChanged, preview, &WindowPreview::SetFileNote);
  connect(preview->Note(), &PlacementNoteLine::ActionRequested, watch,
          &SettingsWatch::TakeFileValues);
  connect(preview->Note(), &PlacementNoteLine::CentreRequested, watch, [this] {
    watch->MarkEdited({SettingsField::Left, SettingsField::Top});
  });
}

TForm1::~TForm1() {
  delete save;
  delete watch;
  delete preview;
}

bool TForm1::event(QEvent* Event) {
  if (Event->type() == QEvent::ScreenChangeInternal) {
    // After the platform has settled the window on its new screen.
    QTimer::singleShot(0, this, [this] {
      if (size() != designed) resize(designed);
    });
  }
  return TForm::event(Event);
}

void TForm1::FormCreate() {
  const std::string fileName = TargetIniFileName();
  fileLine->Show(fileName, TargetPlace());
  // Watched before it is read, so that no later change goes unseen.
  watch->Watch(fileName);
  // One read that gives the values and their texts from one version, taken again (a few
  // times at most) while another program is writing the file. The watch reads it again
  // once it settles.
  SettingsReading r = ReadSettingsFile(fileName);
  for (int tries = 0; !r.Steady && tries < 10; ++tries) {
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    r = ReadSettingsFile(fileName);
  }
  const WindowSettings& s = r.Settings;
  Wse->SetValue(s.Width);
  Hse->SetValue(s.Height);
  LeftSe->SetValue(s.Left);
  Topse->SetValue(s.Top);
  StateCb->SetItemIndex(s.State);
  watch->Filled(r);
  const std::string text = CutWriteNoteText(r.Note, fileName);
  if (!text.empty()) preview->SetFileNote(QString::fromStdString(text), QString());
}

void TForm1::SaveBtnClick() {
  if (save->Running()) return;
  const std::string fileName = TargetIniFileName();
  // What another program wrote since the last look stays in the fields the user left.
  watch->Check();
  const WindowSettings s{Wse->Value(), Hse->Value(), LeftSe->Value(), Topse->Value(),
                         StateCb->ItemIndex()};
  // Only the fields the user changed are written over what the file holds under the
  // save's lock; the others keep what another program wrote since the last whole read.
  const FieldFlags edited = watch->Edited();
  const WindowSettingsTexts base = watch->KnownTexts();
  watch->SaveStarted();
  save->Start([fileName, s, edited, base] { WriteWindowSettingsMerged(fileName, s, edited, base); },
              [this, fileName, s](std::exception_ptr error) {
                if (ValuesSaved(error)) {
                  watch->Saved(s, fileName);
                } else {
                  watch->SaveFailed();
                }
                if (error) InvokeHandler([&] { RaiseSaveError(fileName, error); });
              });
}

void TForm1::WaitForSave() { save->Finish(); }

bool TForm1::Saving() const { return save->Running(); }

void TForm1::closeEvent(QCloseEvent* Event) {
  save->Finish();
  TForm::closeEvent(Event);
}

void TForm1::RestoreBtnClick() {
  Wse->SetValue(DefaultWindowSettings.Width);
  Hse->SetValue(DefaultWindowSettings.Height);
  LeftSe->SetValue(DefaultWindowSettings.Left);
  Topse->SetValue(DefaultWindowSettings.Top);
  StateCb->SetItemIndex(wsNormal);
  watch->MarkEdited({SettingsField::Width, SettingsField::Height, SettingsField::Left,
                     SettingsField::Top, SettingsField::State});
}

void TForm1::MouseBtnClick() {
  // Only the numbers the placing changed are put into the fields: the others may have
  // followed the file meanwhile.
  const CompanionWindow start = preview->Window();
  OpenMousePlacing(start, this, [this, start](const CompanionWindow& W) {
    if (W.Width != start.Width) Wse->SetValue(static_cast<int>(W.Width));
    if (W.Height != start.Height) Hse->SetValue(static_cast<int>(W.Height));
    if (W.Left != start.Left) LeftSe->SetValue(static_cast<int>(W.Left));
    if (W.Top != start.Top) Topse->SetValue(static_cast<int>(W.Top));
    if (W.State != start.State) StateCb->SetItemIndex(static_cast<int>(W.State));
  });
}

void TForm1::GrabBtnClick() {
  TakeCompanionWindow(this, preview->Window(), [this](const CompanionWindow& W) {
    Wse->SetValue(static_cast<int>(W.Width));
    Hse->SetValue(static_cast<int>(W.Height));
    LeftSe->SetValue(static_cast<int>(W.Left));
    Topse->SetValue(static_cast<int>(W.Top));
    StateCb->SetItemIndex(W.State == CompanionState::Maximized ? wsMaximized : wsNormal);
    watch->MarkEdited({SettingsField::Width, SettingsField::Height, SettingsField::Left,
                       SettingsField::Top, SettingsField::State});
  });
}
