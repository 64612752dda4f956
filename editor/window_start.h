// What the entry does around starting the toolkit for the window: it keeps the toolkit
// from leaving a session bus of its own running, and turns a display that cannot be
// opened into one line and exit status 1 instead of the toolkit's abort.
#ifndef OKNO_EDITOR_WINDOW_START_H
#define OKNO_EDITOR_WINDOW_START_H

#include <QtGlobal>
#include <string>

// Keeps the toolkit's D-Bus users (the accessibility bridge, the desktop theme) from
// autolaunching a session bus, whose dbus-launch and dbus-daemon would outlive the
// program, when there is none: sets DBUS_SESSION_BUS_ADDRESS to "disabled:" when it is
// unset or empty and $XDG_RUNTIME_DIR/bus is no socket. A session that has a bus keeps
// it.
void AvoidSessionBusAutolaunch();

// While it lives, a fatal message of the toolkit (it raises one when no platform plugin
// could be loaded or could open its display) writes FailureText to standard error and
// ends the program with status 1 instead of aborting, and nothing else; the toolkit's
// other messages, and what the display libraries write to standard error meanwhile, are
// held back and passed on when the guard ends. Create it just before the
// application object and end it once that object exists.
class PlatformStartGuard {
 public:
  explicit PlatformStartGuard(std::string FailureText);
  ~PlatformStartGuard();
  PlatformStartGuard(const PlatformStartGuard&) = delete;
  PlatformStartGuard& operator=(const PlatformStartGuard&) = delete;

 private:
  QtMessageHandler previous;
};

#endif  // OKNO_EDITOR_WINDOW_START_H
