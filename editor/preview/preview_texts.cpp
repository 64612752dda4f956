/*
 * Builds the preview's Polish texts from the screens, the companion's window and the field
 * readings. LandingDescription and LandingCaption each call LandWindow on the same input, so the
 * sentence and the map's caption name the same screen. Screen numbers shown to the user are the
 * screen's index plus one. The names and captions of the preview's widgets are constants defined
 * here.
 */
#include "editor/preview/preview_texts.h"

#include <algorithm>

namespace {

std::string ScreenName(const std::vector<ScreenInfo>& Screens, int Index) {
  // This form of the name follows "na" in LandingDescription, so it differs from the caption's
  // "ekran"; Index must be a valid index into Screens.
  std::string name = "ekranie " + std::to_string(Index + 1);
  if (Screens[Index].Primary) name += " (głównym)";
  return name;
}

const char* FieldName(FieldKind Kind) {
  switch (Kind) {
    case FieldKind::Width:
      return "Szerokość";
    case FieldKind::Height:
      return "Wysokość";
    case FieldKind::Left:
      return "Odległość od lewej";
    case FieldKind::Top:
      return "Odległość od góry";
  }
  // Reached only for a value outside the enumeration, which gets an empty field name.
  return "";
}

}  // namespace

const char MapAccessibleName[] = "Mapa ekranów";
const char MapCaptionHeading[] = "Okno Tarnel FB:";
const char CentreButtonText[] = "&Wyśrodkuj";
const char CentreButtonDescription[] =
    "Wyśrodkowuje okno na ekranie głównym; zapis dopiero po naciśnięciu Zapisz.";
const char OutlineTitle[] = "Tarnel FB";

std::string PlacementNoteText(PlacementNote Note) {
  switch (Note) {
    case PlacementNote::None:
      return {};
    case PlacementNote::TitleOffScreen:
      return "Pasek tytułu okna znajdzie się poza ekranami.";
    case PlacementNote::RestoredTitleOffScreen:
      return "Po przywróceniu okna pasek tytułu będzie poza ekranami.";
    case PlacementNote::MinimizedPosition:
      return "-32000 to pozycja okna zminimalizowanego, poza ekranami.";
  }
  return {};
}

std::string LandingDescription(const std::vector<ScreenInfo>& Screens, const CompanionWindow& W) {
  // Checked before LandWindow is called, so an empty list gets its own sentence.
  if (Screens.empty()) return "Nie wykryto żadnego ekranu.";
  const WindowLanding landing = LandWindow(Screens, W);
  // A negative Screen means the window lies on no screen; the other clauses are then skipped.
  if (landing.Screen < 0) return "Okno programu Tarnel FB znajdzie się poza wszystkimi ekranami.";
  std::string text = "Okno programu Tarnel FB otworzy się ";
  if (landing.Maximized) text += "zmaksymalizowane ";
  text += "na " + ScreenName(Screens, landing.Screen);
  if (landing.Partly) text += ", częściowo poza ekranem";
  if (!landing.TitleReachable) text += ", z paskiem tytułu poza ekranami";
  // The restored title is mentioned only for a maximized window, which is the one that can be
  // restored.
  if (landing.Maximized && !landing.RestoredTitleReachable)
    text += "; po przywróceniu jego pasek tytułu będzie poza ekranami";
  return text + ".";
}

std::string LandingCaption(const std::vector<ScreenInfo>& Screens, const CompanionWindow& W) {
  const WindowLanding landing = LandWindow(Screens, W);
  if (landing.Screen < 0) return "poza ekranami";
  // Indexes Screens with landing.Screen, which the check above keeps non-negative.
  std::string text = "ekran " + std::to_string(landing.Screen + 1);
  if (Screens[landing.Screen].Primary) text += " (główny)";
  if (landing.Maximized) text += ", pełny";
  return text;
}

std::string FieldNoteText(const FieldReading& F, FieldNote Note) {
  switch (Note) {
    case FieldNote::None:
      return {};
    case FieldNote::Unreadable:
      return std::string(FieldName(F.Kind)) + " zostanie zapisana jako " + std::to_string(F.Saved) +
             ".";
    // For example, with Min 0, Max 100 and Saved 150 the note says Enter saves 150 and clicking
    // Zapisz saves 100.
    case FieldNote::OutOfRange:
      // Enter saves the text as typed; anything else leaves the field first, which clamps it.
      return "Poza zakresem " + std::to_string(F.Min) + "–" + std::to_string(F.Max) +
             ": Enter zapisze " + std::to_string(F.Saved) + ", kliknięcie Zapisz – " +
             std::to_string(std::clamp(F.Saved, F.Min, F.Max)) + ".";
  }
  return {};
}
