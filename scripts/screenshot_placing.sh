#!/usr/bin/env bash
# Takes the screenshots of the placing overlay (Alt+M) under Xvfb, at full size:
#   docs/screenshot-overlay.png        one 1920x1080 screen, the default 1150x900 window
#   docs/screenshot-overlay-clone.png  two monitors showing the same 1920x1080 picture
# Needs a build in build/ and the packages of `scripts/install_deps.sh --screenshots`.
set -euo pipefail
cd "$(dirname "$0")/.."
# shellcheck source=SCRIPTDIR/xvfb.sh
. scripts/xvfb.sh
# shellcheck source=SCRIPTDIR/x_session.sh
. scripts/x_session.sh

# shot MONITORS OUTPUT: the editor with no settings file (the defaults) on a new X server
# whose monitors are made by the command MONITORS, Alt+M, and the screen saved to OUTPUT.
shot() {
  start_xvfb 1920x1080 -noreset
  export DISPLAY=$xvfb_display
  $1
  xsetroot -solid '#3a6ea5'
  XDG_CONFIG_HOME="$tmp/cfg-$2" QT_QPA_PLATFORM=xcb build/editor/okno_tarnel 2>/dev/null &
  app=$!
  xdotool search --sync --name "Okno pakietu Tarnel FB" >/dev/null
  sleep 1
  xdotool windowfocus --sync "$(xdotool search --name 'Okno pakietu Tarnel FB' | head -n1)"
  xdotool key alt+m
  xdotool search --sync --onlyvisible --name 'Ustawianie okna Tarnel FB myszą' >/dev/null
  sleep 0.7
  import -window root "$2"
  kill "$app"
  wait "$app" 2>/dev/null || true
  app=""
  kill "$xvfb"
  wait "$xvfb" 2>/dev/null || true
  xvfb=""
}
one() { :; }
clone() {
  xrandr --setmonitor S1 1920/508x1080/286+0+0 screen >/dev/null
  xrandr --setmonitor S2 1920/508x1080/286+0+0 none >/dev/null
}
shot one docs/screenshot-overlay.png
shot clone docs/screenshot-overlay-clone.png
