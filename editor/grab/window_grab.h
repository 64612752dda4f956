// Taking the place, size and state of the running companion's window into the settings
// window's fields (X11 only): one open window is taken at once; among several, the user
// picks one by clicking it; with none, a message says so. Nothing is written to any file.
#ifndef OKNO_EDITOR_GRAB_WINDOW_GRAB_H
#define OKNO_EDITOR_GRAB_WINDOW_GRAB_H

#include <QString>
#include <functional>

#include "editor/preview/landing_rules.h"

class QAbstractButton;
class QWidget;

// Whether this platform lets the program read other windows' places (X11 only); Reason,
// when given, receives the Polish sentence that says why not.
bool WindowGrabAvailable(QString* Reason = nullptr);

// Makes Button the one that takes the companion's window: disabled, with the reason as its
// tooltip and description, where the platform does not allow it.
void SetUpWindowGrabButton(QAbstractButton* Button);

// Looks for the companion's open windows and runs Take with the values one of them gives
// the fields (TakenWindow), Fields being what they hold now. With several, a prompt over
// Form asks the user to click one (Escape cancels); with none, an information box over Form
// says so. Does nothing while a prompt of Form is open or where WindowGrabAvailable is false.
void TakeCompanionWindow(QWidget* Form, const CompanionWindow& Fields,
                         std::function<void(const CompanionWindow&)> Take);

#endif  // OKNO_EDITOR_GRAB_WINDOW_GRAB_H
