// Keeps the overlays out of the taskbar and the pager of desktops that have them.
#ifndef OKNO_EDITOR_PLACING_TASKBAR_HINTS_H
#define OKNO_EDITOR_PLACING_TASKBAR_HINTS_H

class QWidget;

// Asks the window manager to list W in no taskbar and no pager. Call before W is first
// shown (the hints are read when a window is mapped); does nothing where the platform has
// no such hints (only X11 has them).
void SkipTaskbarAndPager(QWidget* W);

#endif  // OKNO_EDITOR_PLACING_TASKBAR_HINTS_H
