// The rules for following the settings file: the file's state, which fields take a
// changed file's values, the note's texts, and the pacing of reads after a burst.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>

#include "editor/watch/settings_follow.h"
#include "editor/watch/settings_reading.h"
#include "platform/profile/ini_file.h"
#include "support/temp_folder.h"

namespace {

constexpr FieldFlags None{};
constexpr FieldFlags All{true, true, true, true, true};

TEST(SettingsFollow, ProbeTellsTheFileStateWithoutReadingIt) {
  TempFolder tmp;
  const std::string file = tmp / "tarnel_fb.ini";
  EXPECT_EQ(ProbeSettingsFile(file), FileState::Missing);
  EXPECT_EQ(ProbeSettingsFile(tmp / "gone/tarnel_fb.ini"), FileState::Missing);

  WriteBytes(file, "[MAINWINDOW]\nWIDTH=1300\n");
  EXPECT_EQ(ProbeSettingsFile(file), FileState::Readable);
  EXPECT_EQ(ReadSettingsFile(file), (SettingsReading{FileState::Readable, {1300, 900, 0, 0, 0}}));

  // One byte over the limit; the file is sparse, so it takes no room on the disk.
  ASSERT_EQ(truncate(file.c_str(), static_cast<off_t>(IniFileSizeLimit) + 1), 0);
  EXPECT_EQ(ProbeSettingsFile(file), FileState::TooLarge);
  EXPECT_EQ(ReadSettingsFile(file), (SettingsReading{FileState::TooLarge, DefaultWindowSettings}));
  ASSERT_EQ(truncate(file.c_str(), static_cast<off_t>(IniFileSizeLimit)), 0);
  EXPECT_EQ(ProbeSettingsFile(file), FileState::Readable);

  std::filesystem::remove(file);
  ASSERT_EQ(mkfifo(file.c_str(), 0600), 0);  // never blocks, is no regular file
  EXPECT_EQ(ProbeSettingsFile(file), FileState::Unreadable);
  std::filesystem::remove(file);
  std::filesystem::create_directory(file);
  EXPECT_EQ(ProbeSettingsFile(file), FileState::Unreadable);
  std::filesystem::remove(file);

  WriteBytes(file, "[MAINWINDOW]\n");
  ASSERT_EQ(chmod(file.c_str(), 0), 0);
  // Root reads a file whatever its rights say.
  EXPECT_EQ(ProbeSettingsFile(file), geteuid() == 0 ? FileState::Readable : FileState::Unreadable);
}

TEST(SettingsFollow, UntouchedFieldsTakeWhatChangedInTheFile) {
  const SettingsReading known{FileState::Readable, {1024, 768, 100, 50, 0}};
  const SettingsReading now{FileState::Readable, {1300, 768, -1900, 50, 2}};
  struct Case {
    FieldFlags edited;
    FieldFlags take;
  };
  const Case cases[] = {
      {None, {true, false, true, false, true}},
      {All, None},
      // The edited left keeps the user's value; the unchanged height is not touched.
      {{false, false, true, false, false}, {true, false, false, false, true}},
      {{true, true, false, false, false}, {false, false, true, false, true}},
  };
  for (const Case& c : cases) EXPECT_EQ(FieldsToTake(known, now, c.edited), c.take);

  EXPECT_EQ(FieldsToTake(known, known, None), None);
  // A file that is gone or unreadable gives nothing to take.
  for (FileState state : {FileState::Missing, FileState::Unreadable, FileState::TooLarge}) {
    EXPECT_EQ(FieldsToTake(known, {state, DefaultWindowSettings}, None), None);
  }
  // A file created again after it was deleted is compared with what it last held.
  const SettingsReading deleted{FileState::Missing, known.Settings};
  EXPECT_EQ(FieldsToTake(deleted, now, None), (FieldFlags{true, false, true, false, true}));
}

TEST(SettingsFollow, OnlyEditedFieldsThatShowOtherValuesDiffer) {
  const FieldValues file{1300, 768, -1900, 50, 0};
  EXPECT_EQ(DifferingFields({1024, 768, 300, 50, 0}, file, All),
            (FieldFlags{true, false, true, false, false}));
  EXPECT_EQ(DifferingFields({1024, 768, 300, 50, 0}, file, {false, false, true, false, false}),
            (FieldFlags{false, false, true, false, false}));
  EXPECT_EQ(DifferingFields(file, file, All), None);
}

TEST(SettingsFollow, NoteTexts) {
  struct Case {
    FileState state;
    bool changed;
    FieldFlags differing;
    std::string text;
  };
  const Case cases[] = {
      {FileState::Readable, false, All, ""},
      {FileState::Missing, false, None, ""},
      {FileState::Readable, true, None, ""},
      {FileState::Readable,
       true,
       {false, false, true, false, false},
       "Plik się zmienił; Twoje wartości inne niż w nim: od lewej"},
      {FileState::Readable, true, All,
       "Plik się zmienił; Twoje wartości inne niż w nim: szerokość, wysokość, od lewej, "
       "od góry, stan okna"},
      {FileState::Missing, true, All, "Plik ustawień usunięto; Zapisz utworzy go ponownie."},
      {FileState::Unreadable, true, None,
       "Nie można odczytać pliku ustawień; pola zachowują swoje wartości."},
      {FileState::TooLarge, true, None,
       "Plik ustawień jest za duży (ponad 128 MiB); pola zachowują swoje wartości."},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(FileNoteText(c.state, c.changed, c.differing), c.text) << static_cast<int>(c.state);
  }
}

TEST(SettingsFollow, ReadsWaitForQuietButNotForever) {
  struct Case {
    std::int64_t now, firstUnread, lastRead, delay;
  };
  const Case cases[] = {
      {0, 0, -1, QuietMs},                // a first change: wait for quiet
      {500, 0, -1, QuietMs},              // changes go on: still waiting
      {900, 0, -1, 100},                  // ... but the first one waited long enough
      {1200, 0, -1, 0},                   // overdue
      {1000, 1000, 900, MinGapMs - 100},  // just read: keep the gap
      {5000, 5000, 100, QuietMs},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(ReadDelayMs(c.now, c.firstUnread, c.lastRead), c.delay) << c.now;
  }
}

}  // namespace
