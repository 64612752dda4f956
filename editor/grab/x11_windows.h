// The companion's windows as an X server shows them: found by their class name, with
// their place, the frame the window manager draws and whether they are maximized.
// Qt-free: talks to the server through an xcb connection it is given.
#ifndef OKNO_EDITOR_GRAB_X11_WINDOWS_H
#define OKNO_EDITOR_GRAB_X11_WINDOWS_H

#include <cstdint>
#include <vector>

#include "editor/grab/grab_rules.h"

struct xcb_connection_t;

// The companion's open windows on the screen of Root: each viewable client window, not
// override-redirect, whose class names the companion (IsCompanionClass). Clients are
// taken from the window manager's _NET_CLIENT_LIST where it keeps one, else found by
// walking the window tree from Root (a window with a class is a client; others, such as a
// window manager's frames, are looked into). A window that goes away meanwhile is left
// out. In the order found.
std::vector<FoundWindow> FindCompanionWindows(xcb_connection_t* Connection, std::uint32_t Root);

// The child of Root that holds the pointer now (a top-level window or a window manager's
// frame); 0 when the pointer is over no window or on another screen.
std::uint32_t TopLevelUnderPointer(xcb_connection_t* Connection, std::uint32_t Root);

#endif  // OKNO_EDITOR_GRAB_X11_WINDOWS_H
