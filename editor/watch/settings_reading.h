// Looking at the companion's settings file for the watch: its state and its five
// settings, as a reader finds them.
#ifndef OKNO_EDITOR_WATCH_SETTINGS_READING_H
#define OKNO_EDITOR_WATCH_SETTINGS_READING_H

#include <string>

#include "editor/watch/settings_follow.h"

// Returns the state of the file FileName without reading its content. Never blocks on a
// FIFO; never creates or changes anything.
FileState ProbeSettingsFile(const std::string& FileName);

// Reads FileName's state and, when it is readable, its five settings and their texts, in
// one read, with whether the file held still meanwhile.
SettingsReading ReadSettingsFile(const std::string& FileName);

#endif  // OKNO_EDITOR_WATCH_SETTINGS_READING_H
