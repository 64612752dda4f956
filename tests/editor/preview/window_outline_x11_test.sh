#!/usr/bin/env bash
# The outline on a real X server: its windows' outer edge is the companion's window's
# device rectangle at scales 1, 1.25, 1.5, 1.75 and 2, at odd positions on the primary
# monitor, on a monitor left of it (negative LEFT) and across both.
# Xvfb with two monitors: the primary 1920x1080 at 1280,0 and 1280x1024 at 0,56. The
# editor's window is moved beyond the monitors, so that the frame has all four sides.
# Usage: window_outline_x11_test.sh path/to/okno_tarnel
# Exits 77 (skipped) when Xvfb, xrandr, xdotool or xwininfo is not installed.
set -euo pipefail
program=$1
# shellcheck source=SCRIPTDIR/../../../scripts/xvfb.sh
. "$(dirname "$0")/../../../scripts/xvfb.sh"
need_tools Xvfb xrandr xdotool xwininfo
# shellcheck source=SCRIPTDIR/../../../scripts/x_session.sh
. "$(dirname "$0")/../../../scripts/x_session.sh"

start_xvfb 4600x1200 -noreset || fail "Xvfb did not start"
export DISPLAY=$xvfb_display
xrandr --setmonitor S1 1920/508x1080/286+1280+0 screen >/dev/null
xrandr --setmonitor S2 1280/338x1024/270+0+56 none >/dev/null

# The bounding rectangle of the outline's windows as the server has them: "X Y W H".
outline_edge() {
  local w x y width height left=999999 top=999999 right=-999999 bottom=-999999
  for w in $(xdotool search --onlyvisible --name "^Tarnel FB$"); do
    eval "$(xwininfo -id "$w" | awk '
      /Absolute upper-left X/ {print "x=" $NF} /Absolute upper-left Y/ {print "y=" $NF}
      /^ *Width:/ {print "width=" $NF} /^ *Height:/ {print "height=" $NF}')"
    ((x < left)) && left=$x
    ((y < top)) && top=$y
    ((x + width > right)) && right=$((x + width))
    ((y + height > bottom)) && bottom=$((y + height))
  done
  echo "$left $top $((right - left)) $((bottom - top))"
}
edge_is() { [ "$(outline_edge)" = "$1" ]; }

# LEFT TOP in the companion's coordinates, and where that is in desktop pixels.
positions=("1 7 1281 7" "-1243 97 37 97" "-601 101 679 101")
for scale in 1 1.25 1.5 1.75 2; do
  for position in "${positions[@]}"; do
    read -r left top x y <<<"$position"
    printf '[MAINWINDOW]\r\nWIDTH=1150\r\nHEIGHT=900\r\nLEFT=%s\r\nTOP=%s\r\nSTATE=0\r\n' \
      "$left" "$top" >"$tmp/tarnel_fb.ini"
    XDG_CONFIG_HOME="$tmp/cfg" QT_QPA_PLATFORM=xcb QT_SCALE_FACTOR=$scale \
      "$program" --file "$tmp/tarnel_fb.ini" >"$tmp/app.log" 2>&1 &
    app=$!
    wait_for xdotool search --onlyvisible --name "^Okno pakietu Tarnel FB$" ||
      fail "no window at scale $scale"
    form=$(xdotool search --onlyvisible --name "^Okno pakietu Tarnel FB$" | head -n1)
    xdotool windowmove --sync "$form" 3300 50
    xdotool windowfocus --sync "$form"
    expected="$x $y 1150 900"
    wait_for edge_is "$expected" ||
      fail "at scale $scale, LEFT=$left TOP=$top the outline's edge is $(outline_edge), not $expected"
    stop_app
  done
done
echo "ok: the outline's edge is the window's device rectangle at every scale"
