// Taking the companion's window from the desktop: which windows are the companion's,
// the outer frame of one from what the X server and the window manager report, and the
// values that frame gives the fields. Pure functions of what was read.
#ifndef OKNO_EDITOR_GRAB_GRAB_RULES_H
#define OKNO_EDITOR_GRAB_GRAB_RULES_H

#include <cstdint>
#include <optional>
#include <string_view>
#include <utility>
#include <vector>

#include "editor/preview/desktop_geometry.h"
#include "editor/preview/landing_rules.h"

// The class name the companion's windows carry under Wine.
inline constexpr std::string_view CompanionWindowClass = "tarnel_fb.exe";

// The widths of the frame a window manager draws around a window (_NET_FRAME_EXTENTS).
struct FrameExtents {
  std::int64_t Left = 0;
  std::int64_t Right = 0;
  std::int64_t Top = 0;
  std::int64_t Bottom = 0;
};

// A window of the companion found on the X display.
struct FoundWindow {
  std::uint32_t Id = 0;  // the client window, the one that carries the class name
  // Its ancestor that is a child of the root window: the window manager's frame, or the
  // client itself where no window manager frames it.
  std::uint32_t TopLevel = 0;
  DesktopRect Client;  // the client window's inside, in root-window pixels
  FrameExtents Frame;  // zero where no window manager draws a frame
  bool Maximized = false;
};

// Whether WmClass, the raw WM_CLASS property (instance name and class name, each ended by
// a zero byte), names the companion: either name equal to CompanionWindowClass, in any
// letter case.
bool IsCompanionClass(std::string_view WmClass);

// The frame extents from the raw _NET_FRAME_EXTENTS property (left, right, top, bottom);
// zero unless it holds exactly four values.
FrameExtents FrameExtentsFrom(const std::vector<std::uint32_t>& Values);

// The window's outer frame: the client's inside grown by the frame, in root-window pixels.
DesktopRect OuterFrame(const FoundWindow& W);

// The values the fields take from W, given the corner of the primary screen in
// root-window pixels (the companion's 0, 0) and the values the fields hold now. A
// maximized window keeps the fields' size and place, for the companion to restore it to,
// and takes the state Maximized; any other takes its outer frame and the state Normal.
CompanionWindow TakenWindow(const FoundWindow& W, std::pair<std::int64_t, std::int64_t> Origin,
                            const CompanionWindow& Fields);

// The found window a click picked: the one whose own window or top-level window is
// Clicked (the root's child under the pointer). Nothing when the click was on no
// companion's window.
std::optional<std::size_t> PickedWindow(const std::vector<FoundWindow>& Windows,
                                        std::uint32_t Clicked);

#endif  // OKNO_EDITOR_GRAB_GRAB_RULES_H
