/*
 * Marks an overlay's X11 window to skip the taskbar and the pager by writing its _NET_WM_STATE
 * property over XCB, looking up each atom by name. On any other platform, or without an X11
 * connection, it returns and changes nothing.
 */
#include "editor/placing/taskbar_hints.h"

#include <QGuiApplication>
#include <QWidget>

#include <xcb/xcb.h>

#include <array>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>

namespace {

// The atom is created if missing, because only_if_exists is 0. The reply is freed with std::free.
// A failed request gives XCB_ATOM_NONE.
xcb_atom_t Atom(xcb_connection_t* C, const char* Name) {
  const xcb_intern_atom_cookie_t cookie =
      xcb_intern_atom(C, 0, static_cast<std::uint16_t>(std::strlen(Name)), Name);
  const std::unique_ptr<xcb_intern_atom_reply_t, decltype(&std::free)> reply(
      xcb_intern_atom_reply(C, cookie, nullptr), &std::free);
  return reply ? reply->atom : xcb_atom_t{XCB_ATOM_NONE};
}

}  // namespace

void SkipTaskbarAndPager(QWidget* W) {
  auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
  if (QGuiApplication::platformName() != "xcb" || !x11 || !x11->connection()) return;
  xcb_connection_t* c = x11->connection();
  const auto window = static_cast<xcb_window_t>(W->winId());
  // Qt keeps the states it finds on the window when it adds its own at mapping.
  const std::array<xcb_atom_t, 2> states{Atom(c, "_NET_WM_STATE_SKIP_TASKBAR"),
                                         Atom(c, "_NET_WM_STATE_SKIP_PAGER")};
  // REPLACE drops any state already set on the window. The flush sends the request at once, so it
  // does not wait in the connection's buffer.
  xcb_change_property(c, XCB_PROP_MODE_REPLACE, window, Atom(c, "_NET_WM_STATE"), XCB_ATOM_ATOM, 32,
                      static_cast<std::uint32_t>(states.size()), states.data());
  xcb_flush(c);
}
