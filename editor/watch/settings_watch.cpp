/*
 * SettingsWatch's behaviour, implemented. A FileWatch change or a retry timer leads to Check,
 * which reads the file, lets Trusted reject reads taken while it may have been written, and hands
 * trusted ones to Follow, which refills only the fields not flagged in edited. known is the
 * baseline every comparison uses: Filled and TakeFileValues replace it, and Follow and Saved
 * update it. The filling flag keeps the window's own SetValue calls from counting as user edits.
 * Between SaveStarted and EndSave, checks are only recorded in missed.
 */
#include "editor/watch/settings_watch.h"

#include <QTimer>
#include <chrono>
#include <string>
#include <utility>

#include "editor/watch/file_watch.h"
#include "editor/watch/settings_reading.h"
#include "platform/controls/t_application.h"
#include "platform/controls/t_combo_box.h"
#include "platform/controls/t_spin_edit.h"

namespace {

// Every field flagged, for TakeFileValues, which overwrites even the ones the user changed.
constexpr FieldFlags AllFields{true, true, true, true, true};
// A writer that pauses between the pieces of one version leaves the file still for a
// moment: only a file still for SettledMs counts as whole. A read that is not is tried
// again after UnsteadyRetryMs; once such reads have gone on for ChangingNotedMs, the
// note says that the file keeps changing.
constexpr int UnsteadyRetryMs = 100;
constexpr long long SettledMs = 100;
constexpr auto ChangingNotedAfter = std::chrono::seconds(3);

}  // namespace

SettingsWatch::SettingsWatch(const FollowedFields& Fields, QObject* Parent)
    : QObject(Parent), fields(Fields) {
  // The first four SettingsField values index these fields in this order, as in Fill and Shown;
  // State is connected separately below.
  const TSpinEdit* numbers[] = {fields.Width, fields.Height, fields.Left, fields.Top};
  for (int i = 0; i < 4; ++i) {
    const auto field = static_cast<SettingsField>(i);
    connect(numbers[i], &QLineEdit::textChanged, this, [this, field] { FieldChanged(field); });
  }
  connect(fields.State, &QComboBox::currentIndexChanged, this,
          [this] { FieldChanged(SettingsField::State); });
}

SettingsWatch::~SettingsWatch() = default;

void SettingsWatch::Watch(const std::string& FileName) {
  // Deleting the previous FileWatch (null on the first call) also drops its connection, so only
  // one watcher reports.
  delete watcher;
  watcher = new FileWatch(FileName, this);
  connect(watcher, &FileWatch::Changed, this, [this] { InvokeHandler([this] { Check(); }); });
}

void SettingsWatch::Filled(const SettingsReading& Reading) {
  known = Reading;
  // The baseline is kept even when unsettled, but read again: for example, a reading still for
  // only 40 ms makes RetryLater check again after 100 ms.
  if (!(Reading.Steady && Reading.StillMs >= SettledMs)) RetryLater();
  edited = {};
  changedOnDisk = false;
  // The constructor left filling true, so that the window's first SetValue calls did not mark
  // fields edited; from here on, field changes count as the user's.
  filling = false;
  UpdateNote();
}

void SettingsWatch::SaveStarted() { saving = true; }

void SettingsWatch::Saved(const WindowSettings& S, const std::string& FileName) {
  // A save to another file leaves known and edited as they were; only the note changes.
  if (watcher && FileName != watcher->FileName()) {
    savedElsewhere = FileName;
    UpdateNote();
    EndSave();
    return;
  }
  savedElsewhere.clear();
  WindowSettings stored = S;
  // known keeps State in its stored form, while edited below is compared with S as it was given.
  stored.State = StoredState(S.State);
  const FieldValues values = SettingValues(stored);
  for (size_t i = 0; i < SettingsFieldCount; ++i) {
    // Only fields the user changed, or that had no text, get the saved number's text; the others
    // keep the text last read.
    if (edited[i] || !known.Texts[i]) known.Texts[i] = std::to_string(values[i]);
  }
  known.State = FileState::Readable;
  known.Settings = stored;
  const FieldValues shown = Shown();
  const FieldValues saved = SettingValues(S);
  // A field stays edited only if the user changed it after S was taken: for example, Width saved
  // as 800 but now shown as 820.
  for (size_t i = 0; i < edited.size(); ++i) edited[i] = shown[i] != saved[i];
  changedOnDisk = false;
  UpdateNote();
  EndSave();
}

void SettingsWatch::SaveFailed() { EndSave(); }

void SettingsWatch::EndSave() {
  saving = false;
  // A Check skipped during the save runs once now, so another program's write during the save is
  // still seen.
  if (std::exchange(missed, false)) Check();
}

void SettingsWatch::MarkEdited(std::initializer_list<SettingsField> Fields) {
  for (const SettingsField field : Fields) edited[static_cast<size_t>(field)] = true;
  UpdateNote();
}

void SettingsWatch::Check() {
  if (!watcher) return;
  if (saving) {
    missed = true;
    return;
  }
  const SettingsReading reading = ReadSettingsFile(watcher->FileName());
  if (Trusted(reading)) Follow(reading);
}

bool SettingsWatch::Trusted(const SettingsReading& Reading) {
  // A change seen and not yet reported may have come during the read.
  if (Reading.Steady && Reading.StillMs >= SettledMs && !watcher->Pending()) {
    unsteadySince.reset();
    if (std::exchange(changing, false)) UpdateNote();
    return true;
  }
  const auto now = std::chrono::steady_clock::now();
  // unsteadySince marks the first rejected read in a run. With retries about every 100 ms, the
  // first retry at or after 3 s sets changing.
  if (!unsteadySince) unsteadySince = now;
  RetryLater();
  if (!changing && now - *unsteadySince >= ChangingNotedAfter) {
    changing = true;
    UpdateNote();
  }
  return false;
}

void SettingsWatch::RetryLater() {
  // exchange returns the old flag, so a call made while a retry is already queued queues nothing
  // more.
  if (std::exchange(retryPending, true)) return;
  QTimer::singleShot(UnsteadyRetryMs, this, [this] {
    retryPending = false;
    InvokeHandler([this] { Check(); });
  });
}

void SettingsWatch::TakeFileValues() {
  if (!watcher) return;
  const SettingsReading reading = ReadSettingsFile(watcher->FileName());
  if (!Trusted(reading)) return;
  // A missing or unreadable file has no values to put in, so its state goes through Follow, which
  // updates the note.
  if (reading.State != FileState::Readable) {
    Follow(reading);
    return;
  }
  Fill(AllFields, reading.Settings);
  known = reading;
  edited = {};
  changedOnDisk = false;
  UpdateNote();
}

void SettingsWatch::Follow(const SettingsReading& Reading) {
  // known.Texts follows every readable reading, even one that changes no field.
  if (Reading.State == FileState::Readable) known.Texts = Reading.Texts;
  if (Reading == known) return;
  // FieldsToTake runs before known is updated, so it compares the old baseline with the new
  // reading.
  Fill(FieldsToTake(known, Reading, edited), Reading.Settings);
  known.State = Reading.State;
  if (Reading.State == FileState::Readable) known.Settings = Reading.Settings;
  changedOnDisk = true;
  UpdateNote();
}

void SettingsWatch::Fill(const FieldFlags& Which, const WindowSettings& Values) {
  // Restoring the old flag instead of clearing it keeps filling true when Fill runs before the
  // first Filled.
  const bool wasFilling = filling;
  filling = true;
  TSpinEdit* numbers[] = {fields.Width, fields.Height, fields.Left, fields.Top};
  const FieldValues values = SettingValues(Values);
  for (int i = 0; i < 4; ++i) {
    if (Which[i]) numbers[i]->SetValue(values[i]);
  }
  if (Which[4]) fields.State->SetItemIndex(Values.State);
  filling = wasFilling;
}

void SettingsWatch::FieldChanged(SettingsField Field) {
  if (filling) return;
  edited[static_cast<size_t>(Field)] = true;
  UpdateNote();
}

FieldValues SettingsWatch::Shown() const {
  return {fields.Width->Value(), fields.Height->Value(), fields.Left->Value(), fields.Top->Value(),
          fields.State->ItemIndex()};
}

FieldValues SettingsWatch::AsShown(const WindowSettings& Values) const {
  // A State outside the list's items becomes -1: for example, 7 in a list of 3 items.
  const bool listed = Values.State >= 0 && Values.State < fields.State->count();
  return {fields.Width->CheckValue(Values.Width), fields.Height->CheckValue(Values.Height),
          fields.Left->CheckValue(Values.Left), fields.Top->CheckValue(Values.Top),
          listed ? Values.State : -1};
}

void SettingsWatch::UpdateNote() {
  // Filled calls this again once filling is cleared.
  if (filling) return;
  const FieldFlags differing = DifferingFields(Shown(), AsShown(known.Settings), edited);
  // Once the fields agree with the changed file again, the change has been taken in.
  if (known.State == FileState::Readable && differing == FieldFlags{}) changedOnDisk = false;
  std::string fileNote = FileNoteText(known.State, changedOnDisk, differing);
  // A folder on the way replaced by a regular file: the save goes beside the program.
  if (changedOnDisk && known.State != FileState::Readable && watcher) {
    const std::string target = FindTargetIniFileName();
    if (target != watcher->FileName()) {
      // A match with the last save's target means that file was already written, so the note says
      // so rather than that a save will go there.
      fileNote =
          target == savedElsewhere ? SavedElsewhereNoteText(target) : SaveElsewhereNoteText(target);
    }
  }
  const QString text =
      changing ? QString::fromUtf8(FileKeepsChangingNote) : QString::fromStdString(fileNote);
  // The button appears only when the file is readable, a note is shown, and the note does not say
  // the file keeps changing.
  const QString action = !changing && !text.isEmpty() && known.State == FileState::Readable
                             ? QString::fromUtf8(TakeFileValuesCaption)
                             : QString();
  // NoteChanged is emitted only when the text or the caption actually changes.
  if (text == note && action == noteAction) return;
  note = text;
  noteAction = action;
  emit NoteChanged(note, noteAction);
}
