/*
 * Decides how the settings window follows its file: FieldsToTake picks the fields a new reading
 * refreshes, DifferingFields and FileNoteText turn the user's edits into the note line, and
 * ReadDelayMs times the next read after a change. FieldNames is indexed like Differing, so it must
 * keep the table's order.
 */
#include "editor/watch/settings_follow.h"

#include <algorithm>

namespace {

// The fields' names as the note lists them.
const char* const FieldNames[SettingsFieldCount] = {"szerokość", "wysokość", "od lewej", "od góry",
                                                    "stan okna"};

}  // namespace

std::string SaveElsewhereNoteText(const std::string& Target) {
  return "Folderu ustawień nie można użyć; Zapisz zapisze wartości obok programu, "
         "w pliku " +
         Target + ".";
}

std::string SavedElsewhereNoteText(const std::string& Target) {
  return "Folderu ustawień nie można użyć; wartości zapisano obok programu, w pliku " + Target +
         ".";
}

const char* const FileKeepsChangingNote =
    "Plik ustawień wciąż jest zapisywany przez inny program; pola pokazują jego ostatni "
    "cały odczyt.";

const char* const TakeFileValuesCaption = "&Odczytaj plik";
const char* const TakeFileValuesDescription =
    "Wstawia do pól wartości z pliku ustawień; zapis dopiero po naciśnięciu Zapisz.";

FieldFlags FieldsToTake(const SettingsReading& Known, const SettingsReading& Now,
                        const FieldFlags& Edited) {
  FieldFlags take{};
  // A reading that is not Readable holds only defaults; taking them would overwrite the fields, so
  // nothing is taken.
  if (Now.State != FileState::Readable) return take;
  const FieldValues before = SettingValues(Known.Settings);
  const FieldValues after = SettingValues(Now.Settings);
  for (std::size_t i = 0; i < SettingsFieldCount; ++i) {
    // Edited fields are never taken. Example: WIDTH goes from 1150 to 1200 in the file; an
    // unedited field takes 1200, an edited one keeps the user's value.
    take[i] = !Edited[i] && before[i] != after[i];
  }
  return take;
}

FieldFlags DifferingFields(const FieldValues& Shown, const FieldValues& FileShown,
                           const FieldFlags& Edited) {
  FieldFlags differ{};
  for (std::size_t i = 0; i < SettingsFieldCount; ++i) {
    differ[i] = Edited[i] && Shown[i] != FileShown[i];
  }
  return differ;
}

std::string FileNoteText(FileState State, bool ChangedOnDisk, const FieldFlags& Differing) {
  // Without a change seen on disk nothing is said, even for a missing file.
  if (!ChangedOnDisk) return {};
  switch (State) {
    case FileState::Missing:
      return "Plik ustawień usunięto; Zapisz utworzy go ponownie.";
    case FileState::Unreadable:
      return "Nie można odczytać pliku ustawień; pola zachowują swoje wartości.";
    case FileState::TooLarge:
      return "Plik ustawień jest za duży (ponad 128 MiB); pola zachowują swoje wartości.";
    case FileState::Readable:
      break;
  }
  std::string names;
  for (std::size_t i = 0; i < SettingsFieldCount; ++i) {
    if (!Differing[i]) continue;
    if (!names.empty()) names += ", ";
    names += FieldNames[i];
  }
  // A readable file that agrees with every edited field gives no note.
  if (names.empty()) return {};
  return "Plik się zmienił; Twoje wartości inne niż w nim: " + names;
}

std::int64_t ReadDelayMs(std::int64_t Now, std::int64_t FirstUnread, std::int64_t LastRead) {
  // Example: first change at 1000, now 1100, last read 900: min(150, 900) is 150, then max(150,
  // 50) stays 150. At now 1950 the deadline gives 50. The result is clamped at 0.
  std::int64_t delay = std::min(QuietMs, FirstUnread + MaxWaitMs - Now);
  if (LastRead >= 0) delay = std::max(delay, LastRead + MinGapMs - Now);
  return std::max<std::int64_t>(delay, 0);
}
