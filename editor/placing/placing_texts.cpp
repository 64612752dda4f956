/*
 * Holds the overlay's Polish texts and builds the lines drawn on it: a screen's resolution, the
 * window's numbers, and the screens that share a geometry.
 */
#include "editor/placing/placing_texts.h"

const char PlacingButtonDescription[] =
    "Pokazuje okno Tarnel FB na ekranach, gdzie można je przesunąć i zmienić jego rozmiar "
    "myszą; zapis dopiero po naciśnięciu Zapisz.";
const char PlacingAccessibleName[] = "Ustawianie okna Tarnel FB myszą";
const char PlacingHelp[] =
    "Przeciągnij okno lub jego krawędź (Shift: bez przyciągania). Strzałki: przesuń "
    "(Shift: o 10), Ctrl+strzałki: zmień rozmiar. Enter lub dwuklik: przyjmij. Esc lub prawy "
    "przycisk: anuluj.\n"
    "1–9: na środek ekranu o tym numerze, D: dopasuj do ekranu, [ i ]: lewa i prawa "
    "połowa, M: Maximized lub Normal, Home i End: lewy górny i prawy dolny róg okna na "
    "ekranie, W: wpisz liczby.";
const char NumbersEditorName[] = "Liczby okna Tarnel FB";
const char NumbersEditorWidth[] = "Szerokość";
const char NumbersEditorHeight[] = "Wysokość";
const char NumbersEditorLeft[] = "Od lewej";
const char NumbersEditorTop[] = "Od  góry";
const char NumbersEditorHelp[] = "Enter: przyjmij liczby, Esc: zamknij.";
const char PlacingBroughtBack[] =
    "Okno leżało poza ekranami; pokazano je na środku ekranu głównego.";

// For a primary screen, the width × height text is followed by the primary marker.
std::string ScreenLabel(const DesktopRect& Screen, bool Primary) {
  std::string label = std::to_string(Screen.Width) + " × " + std::to_string(Screen.Height);
  if (Primary) label += ", główny";
  return label;
}

// ScreenNumber is printed exactly as passed, and the maximized part is added only when Maximized
// is true.
std::string PlacingNumbers(const DesktopRect& Window, bool Maximized, int ScreenNumber) {
  std::string text = std::to_string(Window.Width) + " × " + std::to_string(Window.Height) +
                     ", od lewej " + std::to_string(Window.Left) + ", od góry " +
                     std::to_string(Window.Top);
  if (Maximized) text += "; Maximized na ekranie " + std::to_string(ScreenNumber);
  return text;
}

// Screens that mirror one geometry share a label: if screens 1 and 3 are identical, index 0 or 2
// gives "1|3". Index must lie within Screens.
std::string ScreenNumbers(const std::vector<ScreenInfo>& Screens, int Index) {
  std::string numbers;
  for (size_t i = 0; i < Screens.size(); ++i) {
    if (!(Screens[i].Geometry == Screens[Index].Geometry)) continue;
    if (!numbers.empty()) numbers += "|";
    numbers += std::to_string(i + 1);
  }
  return numbers;
}

// True when any screen with this geometry is primary, so a mirror of the primary screen counts as
// well.
bool PrimaryOrItsClone(const std::vector<ScreenInfo>& Screens, int Index) {
  for (const ScreenInfo& s : Screens) {
    if (s.Primary && s.Geometry == Screens[Index].Geometry) return true;
  }
  return false;
}
