#!/usr/bin/env bash
# The placing overlay closed by the window manager, under X11 with openbox: Xvfb with two
# monitors, xdotool for keys, wmctrl for the close request a taskbar sends
# (_NET_CLOSE_WINDOW to the root window), openbox's own Alt+F4. Closing any one overlay,
# focused or not, takes every overlay down, gives the keyboard back to the editor and
# leaves Alt+M working; the editor closed by the window manager ends the program.
# Every close is asked for only once the window manager manages the window (WM_STATE
# Normal and _NET_FRAME_EXTENTS set) and, for Alt+F4, holds it as the active window: a
# request before that is not the window manager's to carry out. (A close message sent
# straight to a window by a client that disconnects right after flushing it can be lost
# by the server: the tools here wait for a reply before they end.)
# Usage: placing_wm_close_x11_test.sh path/to/okno_tarnel
# Exits 77 (skipped) when Xvfb, xrandr, xdotool, xprop, wmctrl or openbox is not installed.
set -euo pipefail
program=$1
# shellcheck source=SCRIPTDIR/../../../scripts/xvfb.sh
. "$(dirname "$0")/../../../scripts/xvfb.sh"
need_tools Xvfb xrandr xdotool xprop wmctrl openbox
# shellcheck source=SCRIPTDIR/../../../scripts/x_session.sh
. "$(dirname "$0")/../../../scripts/x_session.sh"
wait_tenths=200

start_xvfb 3200x1080 -noreset || fail "Xvfb did not start"
export DISPLAY=$xvfb_display HOME=$tmp XDG_CONFIG_HOME=$tmp/cfg
xrandr --setmonitor S1 1920/508x1080/286+0+0 screen >/dev/null
xrandr --setmonitor S2 1280/338x1024/270+1920+0 none >/dev/null

QT_QPA_PLATFORM=xcb "$program" >"$tmp/app.log" 2>&1 &
app=$!

managed() {
  xprop -id "$1" WM_STATE | grep -q "window state: Normal" &&
    xprop -id "$1" _NET_FRAME_EXTENTS | grep -q "="
}
active_is() { [ "$(xprop -root _NET_ACTIVE_WINDOW | awk '{print $NF}')" = "$(printf '0x%x' "$1")" ]; }
overlays() { xdotool search --onlyvisible --name "^Ustawianie okna Tarnel FB myszą$"; }
count_overlays() { [ "$(overlays | wc -l)" -eq "$1" ]; }
all_managed() {
  local w
  for w in $(overlays); do managed "$w" || return 1; done
}
focused_overlay() {
  local w
  for w in $(overlays); do active_is "$w" && { echo "$w"; return 0; }; done
  return 1
}

wait_for xdotool search --onlyvisible --name "^Okno pakietu Tarnel FB$" || fail "no window"
form=$(xdotool search --onlyvisible --name "^Okno pakietu Tarnel FB$" | head -n1)
# openbox starts once the editor shows: it takes the windows it finds, and once it manages
# the editor it is running. A window mapped while openbox starts up can be left unmanaged
# and unmapped for good.
openbox >"$tmp/openbox.log" 2>&1 &
wm=$!
wait_for managed "$form" || fail "openbox did not manage the editor"
xdotool windowactivate --sync "$form"
wait_for active_is "$form" || fail "the editor did not become active"

# open_overlays: Alt+M in the editor; waits until both overlays are managed and one of
# them is active, and sets focused and other to the two.
open_overlays() {
  xdotool key alt+m
  wait_for count_overlays 2 || fail "Alt+M did not open two overlays ($1)"
  wait_for all_managed || fail "openbox did not manage the overlays ($1)"
  wait_for focused_overlay || fail "no overlay became active ($1)"
  focused=$(focused_overlay)
  other=$(overlays | grep -v -x "$focused")
}
closed_by() {
  wait_for count_overlays 0 || fail "$1 left an overlay up"
  wait_for active_is "$form" || fail "after $1 the editor did not become active again"
  kill -0 "$app" 2>/dev/null || fail "the program ended after $1"
}

open_overlays "first"
wmctrl -i -c "$other"
closed_by "a close request for the overlay that is not focused"

open_overlays "after a close request"
wmctrl -i -c "$focused"
closed_by "a close request for the focused overlay"

open_overlays "again"
xdotool key alt+F4
closed_by "Alt+F4 on the focused overlay"

open_overlays "after Alt+F4"
xdotool key Escape
closed_by "Escape"

wmctrl -i -c "$form"
wait_for sh -c "! kill -0 $app" || fail "the editor closed by the window manager left the program running"
status=0
wait "$app" || status=$?
app=""
[ "$status" -eq 0 ] || fail "the program ended with status $status"
echo "ok: a close of any overlay by the window manager ends the placing on both monitors"
