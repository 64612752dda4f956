// Every Polish text of taking the place from the running companion's window: what the
// button does, why it cannot work, what it found, and the prompt to pick one window.
#ifndef OKNO_EDITOR_GRAB_GRAB_TEXTS_H
#define OKNO_EDITOR_GRAB_GRAB_TEXTS_H

#include <string>

// What the settings window's button "Pobierz z okna Tarnel FB" does, for screen readers.
extern const char GrabButtonDescription[];
// Why the button is unavailable on Wayland: no program may read other windows' places.
extern const char GrabUnavailableOnWayland[];
// Why the button is unavailable on any other platform that is not X11.
extern const char GrabUnavailableElsewhere[];
// Said when no window of the companion is open.
extern const char GrabNoWindow[];
// Said when a click during the pick hit a window that is not the companion's.
extern const char GrabNotCompanion[];
// The picking prompt's title and name for screen readers.
extern const char GrabPickAccessibleName[];

// The prompt shown while the user picks one of Count (two or more) open windows.
std::string GrabPickPrompt(int Count);

#endif  // OKNO_EDITOR_GRAB_GRAB_TEXTS_H
