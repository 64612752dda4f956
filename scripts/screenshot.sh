#!/usr/bin/env bash
# Takes the README's screenshots under Xvfb, on one wide screen split into two monitors with
# xrandr (1920x1080 primary at 0,0 and 1280x1024 at 1920,0):
#   docs/screenshot.png            the window; the companion's window is on the second screen
#   docs/screenshot-offscreen.png  the note for a window whose title strip is out of reach
#   docs/screenshot-desktop.png    the whole desktop at a quarter size, the focus in a
#                                  number field, with the outline on the second screen
#   docs/screenshot-changed.png    the note after another program rewrote the settings file
#                                  while the user had changed the left position
#   docs/screenshot-placing.png    the placing overlay (Alt+M) at half size, during a drag
#                                  of the companion's window on the second screen
#   docs/screenshot-placing-maximized.png
#                                  the same for a maximized window: the screen it fills
#   docs/screenshot-grab.png       "Pobierz z okna Tarnel FB" (Alt+T) with two windows of
#                                  the companion's class open: the prompt to click one
# Needs a build in build/ and the packages of `scripts/install_deps.sh --screenshots`.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install_deps.sh --screenshots
# shellcheck source=SCRIPTDIR/xvfb.sh
. scripts/xvfb.sh
# shellcheck source=SCRIPTDIR/x_session.sh
. scripts/x_session.sh

# -noreset keeps the monitors after xrandr disconnects.
start_xvfb 3200x1080 -noreset
export DISPLAY=$xvfb_display
xrandr --setmonitor S1 1920/508x1080/286+0+0 screen >/dev/null
xrandr --setmonitor S2 1280/338x1024/270+1920+0 none >/dev/null

# start LEFT TOP WIDTH HEIGHT [STATE]: the editor on a settings file holding these values.
start() {
  mkdir -p "$tmp/.config/BRELMOK/Tarnel"
  printf '[MAINWINDOW]\r\nWIDTH=%s\r\nHEIGHT=%s\r\nLEFT=%s\r\nTOP=%s\r\nSTATE=%s\r\n' \
    "$3" "$4" "$1" "$2" "${5:-0}" >"$tmp/.config/BRELMOK/Tarnel/tarnel_fb.ini"
  HOME="$tmp" XDG_CONFIG_HOME="$tmp/.config" QT_QPA_PLATFORM=xcb build/editor/okno_tarnel 2>/dev/null &
  app=$!
  xdotool search --sync --name "Okno pakietu Tarnel FB" >/dev/null
  sleep 1
}
stop() {
  kill "$app"
  wait "$app" 2>/dev/null || true
  app=""
}

start 2100 120 900 700
import -window root -crop 534x243+0+0 +repage docs/screenshot.png
# The focus goes to the width field, then Tab twice to the left field.
xdotool windowfocus --sync "$(xdotool search --name 'Okno pakietu Tarnel FB' | head -n1)"
xdotool key Tab Tab
sleep 0.5
# The monitors' edges are drawn in, and the strip below the smaller one is greyed.
import -window root "$tmp/desktop.png"
convert "$tmp/desktop.png" -fill '#404040' -draw "rectangle 1920,1024 3199,1079" \
  -fill none -stroke '#6080c0' -strokewidth 8 \
  -draw "rectangle 4,4 1915,1075" -draw "rectangle 1924,4 3195,1019" \
  -resize 25% docs/screenshot-desktop.png
stop

start 300 -500 1150 900
import -window root -crop 534x243+0+0 +repage docs/screenshot-offscreen.png
stop

# The user moves the companion's window to the second screen (LEFT 2100), Tab takes the
# focus on to the close button; then Tarnel FB replaces the file with values of its own.
start 100 120 900 700
xdotool windowfocus --sync "$(xdotool search --name 'Okno pakietu Tarnel FB' | head -n1)"
xdotool key Tab Tab ctrl+a
xdotool type 2100
xdotool key Tab Tab
ini="$tmp/.config/BRELMOK/Tarnel/tarnel_fb.ini"
printf '[MAINWINDOW]\r\nWIDTH=1280\r\nHEIGHT=800\r\nLEFT=40\r\nTOP=60\r\nSTATE=0\r\n' \
  >"$ini.new"
mv "$ini.new" "$ini"
sleep 1
import -window root -crop 534x243+0+0 +repage docs/screenshot-changed.png
# The placing overlay over a plain blue desktop; the strip below the smaller monitor, which
# no monitor shows, is greyed.
xsetroot -solid '#3a6ea5'
placing() {
  xdotool windowfocus --sync "$(xdotool search --name 'Okno pakietu Tarnel FB' | head -n1)"
  xdotool key alt+m
  xdotool search --sync --onlyvisible --name 'Ustawianie okna Tarnel FB myszą' >/dev/null
  sleep 0.5
  # Held in the middle of a drag: 40 pixels left and 60 down.
  xdotool mousemove 2500 450 mousedown 1 mousemove 2480 480 mousemove 2460 510
  sleep 0.3
  import -window root "$tmp/placing.png"
  convert "$tmp/placing.png" -fill '#404040' -draw "rectangle 1920,1024 3199,1079" \
    -resize 50% "$1"
  xdotool mouseup 1 key Escape
}
start 2100 120 900 700
placing docs/screenshot-placing.png
stop
start 2100 120 900 700 2
placing docs/screenshot-placing-maximized.png
stop

# Two windows that carry the companion's class name (xmessage named tarnel_fb.exe), Alt+T,
# and the prompt to click one of them.
xsetroot -solid '#3a6ea5'
start 2100 120 900 700
xmessage -name tarnel_fb.exe -geometry 440x190+40+290 "Tarnel FB (1)" &
others+=($!)
xmessage -name tarnel_fb.exe -geometry 400x380+580+60 "Tarnel FB (2)" &
others+=($!)
xdotool search --sync --onlyvisible --classname tarnel_fb.exe >/dev/null
sleep 0.5
xdotool windowfocus --sync "$(xdotool search --name 'Okno pakietu Tarnel FB' | head -n1)"
xdotool key alt+t
xdotool search --sync --onlyvisible --name 'Wybór okna Tarnel FB' >/dev/null
xdotool mousemove 760 300
sleep 0.5
import -window root -crop 1000x500+0+0 +repage docs/screenshot-grab.png
xdotool key Escape
stop
