/*
 * Defines the Polish messages and the pick prompt for taking the companion's window, as UTF-8 text
 * that window_grab converts with fromUtf8 or fromStdString.
 */
#include "editor/grab/grab_texts.h"

const char GrabButtonDescription[] =
    "Wpisuje do pól położenie, rozmiar i stan otwartego okna Tarnel FB; zapis dopiero po "
    "naciśnięciu Zapisz.";
const char GrabUnavailableOnWayland[] =
    "Niedostępne pod Waylandem: tam żaden program nie może odczytać położenia okien innych "
    "programów. Ustaw okno myszą (Alt+M) albo wpisz wartości.";
const char GrabUnavailableElsewhere[] =
    "Niedostępne: położenie okien innych programów można odczytać tylko w sesji X11.";
const char GrabNoWindow[] =
    "Nie znaleziono otwartego okna Tarnel FB. Uruchom Tarnel FB, ustaw jego okno (nie "
    "minimalizuj go) i spróbuj ponownie.";
const char GrabNotCompanion[] =
    "To nie jest okno Tarnel FB. Kliknij jedno z okien Tarnel FB. Esc lub prawy przycisk: "
    "anuluj.";
const char GrabPickAccessibleName[] = "Wybór okna Tarnel FB";

// Count is written as plain decimal digits; the sentence's wording stays the same for every count.
std::string GrabPickPrompt(int Count) {
  return "Otwartych okien Tarnel FB jest " + std::to_string(Count) +
         ": kliknij to, z którego pobrać położenie. Esc lub prawy przycisk: anuluj.";
}
