#!/usr/bin/env bash
# Every way out of the placing overlay under X11 without a window manager, as a user takes
# it: Xvfb with two monitors, xdotool for keys and clicks.
# Checks that the overlays skip the taskbar and the pager, that Escape, a right-click and a
# monitor removed each take every overlay down and give the keyboard back to the editor.
# Usage: placing_exits_x11_test.sh path/to/okno_tarnel
# Exits 77 (skipped) when Xvfb, xrandr, xdotool or xprop is not installed.
set -euo pipefail
program=$1
# shellcheck source=SCRIPTDIR/../../../scripts/xvfb.sh
. "$(dirname "$0")/../../../scripts/xvfb.sh"
need_tools Xvfb xrandr xdotool xprop
# shellcheck source=SCRIPTDIR/../../../scripts/x_session.sh
. "$(dirname "$0")/../../../scripts/x_session.sh"

start_xvfb 3200x1080 -noreset || fail "Xvfb did not start"
export DISPLAY=$xvfb_display
xrandr --setmonitor S1 1920/508x1080/286+0+0 screen >/dev/null
xrandr --setmonitor S2 1280/338x1024/270+1920+0 none >/dev/null

XDG_CONFIG_HOME="$tmp/cfg" QT_QPA_PLATFORM=xcb "$program" >"$tmp/app.log" 2>&1 &
app=$!
wait_for xdotool search --onlyvisible --name "^Okno pakietu Tarnel FB$" || fail "no window"
form=$(xdotool search --onlyvisible --name "^Okno pakietu Tarnel FB$" | head -n1)
xdotool windowfocus --sync "$form"

overlays() { xdotool search --onlyvisible --name "^Ustawianie okna Tarnel FB myszą$"; }
count_overlays() { [ "$(overlays | wc -l)" -eq "$1" ]; }
focus_on_form() { [ "$(xdotool getwindowfocus)" = "$form" ]; }
open_overlays() {
  xdotool key alt+m
  wait_for count_overlays 2 || fail "Alt+M did not open two overlays ($1)"
  sleep 0.3
}
closed_by() {
  wait_for count_overlays 0 || fail "$1 left an overlay up"
  wait_for focus_on_form || fail "after $1 the keyboard did not go back to the editor"
  kill -0 "$app" || fail "the program ended after $1"
}

open_overlays "taskbar"
for w in $(overlays); do
  states=$(xprop -id "$w" _NET_WM_STATE)
  grep -q _NET_WM_STATE_SKIP_TASKBAR <<<"$states" || fail "an overlay is listed in the taskbar: $states"
  grep -q _NET_WM_STATE_SKIP_PAGER <<<"$states" || fail "an overlay is listed in the pager: $states"
done
xdotool key Escape
closed_by "Escape"

open_overlays "right-click"
xdotool mousemove 2500 500 click 3
closed_by "a right-click on the second monitor"

open_overlays "monitor removed"
xrandr --delmonitor S2 >/dev/null
closed_by "a monitor removed"
xrandr --setmonitor S2 1280/338x1024/270+1920+0 none >/dev/null

echo "ok: Escape, a right-click and a monitor removed end the placing"
