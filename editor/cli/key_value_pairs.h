// The five settings as the command line names them: KEY=VALUE pairs read for --set and
// the lines --get prints. Pure text work; no file is touched.
#ifndef OKNO_EDITOR_CLI_KEY_VALUE_PAIRS_H
#define OKNO_EDITOR_CLI_KEY_VALUE_PAIRS_H

#include <string>

#include "editor/settings/window_settings.h"

// Reads one "KEY=VALUE" pair into Change. KEY is WIDTH, HEIGHT, LEFT, TOP or STATE in any
// case; VALUE a decimal whole number (an optional sign, then digits) within the key's
// range as the window's fields have it (LowestAccepted..HighestAccepted of the settings
// table), or for STATE one of the words normal, minimized,
// maximized in any case. Returns an empty string when the pair was taken, else the
// Polish reason it was not (unknown key, missing or bad value, a key given twice), which
// names the key and its allowed values; Change is then as it was.
std::string ParseSettingPair(const std::string& Pair, WindowSettingsChange& Change);

// Returns the five lines --get prints for S, "WIDTH=..." to "STATE=...", each with its
// line end, showing the values as the window shows them: width and height kept within
// their fields' ranges, and a state other than 0, 1 or 2 as 0 (normal).
std::string SettingsLines(const WindowSettings& S);

#endif  // OKNO_EDITOR_CLI_KEY_VALUE_PAIRS_H
