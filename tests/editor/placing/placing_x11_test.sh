#!/usr/bin/env bash
# The placing overlay under X11 as a user drives it: Xvfb with two monitors (1920x1080
# primary at 0,0 and 1280x1024 at 1920,0, made with xrandr), xdotool for the keys and the
# mouse. Alt+M opens one overlay per monitor, a drag moves the companion's window, Enter
# puts the values into the fields, and Zapisz stores the dragged values.
# Usage: placing_x11_test.sh path/to/okno_tarnel
# Exits 77 (skipped) when Xvfb, xrandr or xdotool is not installed.
set -euo pipefail
program=$1
# shellcheck source=SCRIPTDIR/../../../scripts/xvfb.sh
. "$(dirname "$0")/../../../scripts/xvfb.sh"
need_tools Xvfb xrandr xdotool
# shellcheck source=SCRIPTDIR/../../../scripts/x_session.sh
. "$(dirname "$0")/../../../scripts/x_session.sh"

# -noreset keeps the monitors after xrandr disconnects.
start_xvfb 3200x1080 -noreset || fail "Xvfb did not start"
export DISPLAY=$xvfb_display
xrandr --setmonitor S1 1920/508x1080/286+0+0 screen >/dev/null
xrandr --setmonitor S2 1280/338x1024/270+1920+0 none >/dev/null

ini="$tmp/cfg/BRELMOK/Tarnel/tarnel_fb.ini"
XDG_CONFIG_HOME="$tmp/cfg" QT_QPA_PLATFORM=xcb "$program" >"$tmp/app.log" 2>&1 &
app=$!
wait_for xdotool search --onlyvisible --name "^Okno pakietu Tarnel FB$" || fail "no window"
form=$(xdotool search --onlyvisible --name "^Okno pakietu Tarnel FB$" | head -n1)
xdotool windowfocus --sync "$form"

xdotool key alt+m
overlays() { xdotool search --onlyvisible --name "^Ustawianie okna Tarnel FB myszą$"; }
count_overlays() { [ "$(overlays | wc -l)" -eq "$1" ]; }
wait_for count_overlays 2 || fail "Alt+M did not open one overlay on each of the two monitors"
for w in $(overlays); do
  eval "$(xdotool getwindowgeometry --shell "$w")"
  case "$X,$Y,$WIDTH,$HEIGHT" in
    0,0,1920,1080 | 1920,0,1280,1024) ;;
    *) fail "an overlay covers $X,$Y ${WIDTH}x$HEIGHT, not a monitor" ;;
  esac
done
# The overlay takes the keyboard once it is up.
overlay_focused() { overlays | grep -qx "$(xdotool getwindowfocus)"; }
wait_for overlay_focused || fail "no overlay took the keyboard"

# The defaults put the companion's 1150x900 window at 0,0: take it by its middle and drag
# it 300 to the right and 100 down, in steps as a hand would.
# (The X server hands the program the pointer's and the keys' events in the order sent.)
xdotool mousemove --sync 500 400 mousedown 1
for step in 1 2 3 4 5 6; do
  xdotool mousemove --sync $((500 + step * 50)) $((400 + step * 50 / 3))
done
xdotool mouseup 1
xdotool key Return
wait_for count_overlays 0 || fail "Enter did not close the overlays"
[ ! -e "$ini" ] || fail "the settings file was written before Zapisz"

# Zapisz, clicked with the mouse at its place in the window.
eval "$(xdotool getwindowgeometry --shell "$form")"
xdotool mousemove --sync $((X + 357 + 60)) $((Y + 91 + 12)) click 1
expected=$'[MAINWINDOW]\r\nWIDTH=1150\r\nHEIGHT=900\r\nLEFT=300\r\nTOP=100\r\nSTATE=0\r\n'
holds_expected() { [ "$(cat "$ini")" = "$(printf '%s' "$expected")" ]; }
wait_for test -e "$ini" || fail "Zapisz wrote no settings file"
if ! wait_for holds_expected; then
  echo "the settings file holds:" >&2
  cat "$ini" >&2
  fail "the dragged values were not stored"
fi
echo "ok: Alt+M, a drag and Enter put LEFT=300 TOP=100 into the fields; Zapisz stored them"
