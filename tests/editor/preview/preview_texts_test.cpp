// The sentences that say where the companion's window lands, and the placement notes.
#include <gtest/gtest.h>

#include "editor/preview/preview_texts.h"
#include "support/screen_layouts.h"

namespace {

// Each case pairs a screen layout and a companion window with the exact sentence
// LandingDescription must return; the window's state and how far it lies off the screens choose
// the wording, e.g. top -30 on kOne adds the clause about the title bar.
TEST(PreviewTexts, DescriptionSaysWhereTheWindowLands) {
  struct Case {
    const Screens* screens;
    CompanionWindow window;
    const char* text;
  };
  // The minimized window at -32000 gets the off-all-screens sentence with no screen number, while
  // a maximized one at top -500 is still placed on screen 1, with the clause about restoring.
  const Case cases[] = {
      {&kOne,
       {100, 100, 800, 600, Normal},
       "Okno programu Tarnel FB otworzy się na ekranie 1 (głównym)."},
      {&kSideBySide,
       {2020, 100, 800, 600, Normal},
       "Okno programu Tarnel FB otworzy się na ekranie 2."},
      {&kSideBySide,
       {1800, 100, 800, 600, Maximized},
       "Okno programu Tarnel FB otworzy się zmaksymalizowane na ekranie 2."},
      {&kOne,
       {-700, 100, 800, 600, Normal},
       "Okno programu Tarnel FB otworzy się na ekranie 1 (głównym), częściowo poza ekranem."},
      {&kOne,
       {0, -30, 800, 600, Normal},
       "Okno programu Tarnel FB otworzy się na ekranie 1 (głównym), częściowo poza ekranem, z "
       "paskiem tytułu poza ekranami."},
      {&kOne,
       {-32000, -32000, 160, 28, Minimized},
       "Okno programu Tarnel FB znajdzie się poza wszystkimi ekranami."},
      {&kOne,
       {0, -500, 800, 600, Maximized},
       "Okno programu Tarnel FB otworzy się zmaksymalizowane na ekranie 1 (głównym); po "
       "przywróceniu jego pasek tytułu będzie poza ekranami."},
  };
  // The comparison is exact string equality, so punctuation and diacritics must match too.
  for (const Case& c : cases) EXPECT_EQ(LandingDescription(*c.screens, c.window), c.text);

  // LandingCaption gives the short form of the same landing: the screen number, "(główny)" for the
  // primary, ", pełny" when maximized, and the off-screens text for -32000.
  EXPECT_EQ(LandingCaption(kOne, {100, 100, 800, 600, Normal}), "ekran 1 (główny)");
  EXPECT_EQ(LandingCaption(kSideBySide, {2020, 100, 800, 600, Normal}), "ekran 2");
  EXPECT_EQ(LandingCaption(kSideBySide, {2020, 100, 800, 600, Maximized}), "ekran 2, pełny");
  EXPECT_EQ(LandingCaption(kOne, {-32000, -32000, 160, 28, Minimized}), "poza ekranami");
}

TEST(PreviewTexts, NoteTexts) {
  // None maps to an empty string; each other note has its own full sentence.
  EXPECT_EQ(PlacementNoteText(PlacementNote::None), "");
  EXPECT_EQ(PlacementNoteText(PlacementNote::TitleOffScreen),
            "Pasek tytułu okna znajdzie się poza ekranami.");
  EXPECT_EQ(PlacementNoteText(PlacementNote::RestoredTitleOffScreen),
            "Po przywróceniu okna pasek tytułu będzie poza ekranami.");
  EXPECT_EQ(PlacementNoteText(PlacementNote::MinimizedPosition),
            "-32000 to pozycja okna zminimalizowanego, poza ekranami.");
}

}  // namespace
