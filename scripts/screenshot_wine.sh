#!/usr/bin/env bash
# Takes the README's screenshots of Tarnel FB under Wine, under Xvfb, on small prefixes
# written here (no Wine needed):
#   docs/screenshot-wine-file.png    the window editing the file in ~/.wine, named in the
#                                    line at its top
#   docs/screenshot-wine-choice.png  the question when two files exist
# Needs a build in build/ and the packages of `scripts/install_deps.sh --screenshots`.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install_deps.sh --screenshots
# shellcheck source=SCRIPTDIR/xvfb.sh
. scripts/xvfb.sh
# shellcheck source=SCRIPTDIR/x_session.sh
. scripts/x_session.sh
start_xvfb 1280x800
export DISPLAY=$xvfb_display
home=$tmp/home/ola
mkdir -p "$home/.wine/dosdevices" "$home/.wine/drive_c/users/ola/AppData/Roaming/BRELMOK/Tarnel"
ln -s ../drive_c "$home/.wine/dosdevices/c:"
printf '%s\n' 'WINE REGISTRY Version 2' '' \
  '[Software\\Microsoft\\Windows\\CurrentVersion\\Explorer\\Shell Folders] 1' \
  '"AppData"="C:\\users\\ola\\AppData\\Roaming"' >"$home/.wine/user.reg"
printf '[MAINWINDOW]\r\nWIDTH=1300\r\nHEIGHT=800\r\nLEFT=40\r\nTOP=30\r\nSTATE=0\r\n' \
  >"$home/.wine/drive_c/users/ola/AppData/Roaming/BRELMOK/Tarnel/tarnel_fb.ini"

# start TITLE: the editor as user ola, until a window named TITLE shows.
start() {
  env -u WINEPREFIX -u XDG_CONFIG_HOME -u XDG_DATA_HOME HOME="$home" QT_QPA_PLATFORM=xcb \
    build/editor/okno_tarnel 2>/dev/null &
  app=$!
  xdotool search --sync --name "$1" >/dev/null
  sleep 1
}
stop() {
  kill "$app"
  wait "$app" 2>/dev/null || true
  app=""
}

start "Okno pakietu Tarnel FB"
import -window root -crop 534x243+0+0 +repage docs/screenshot-wine-file.png
stop

mkdir -p "$home/.config/BRELMOK/Tarnel"
printf '[MAINWINDOW]\r\nWIDTH=1150\r\n' >"$home/.config/BRELMOK/Tarnel/tarnel_fb.ini"
touch -d '2026-11-02 09:15' "$home/.config/BRELMOK/Tarnel/tarnel_fb.ini"
start "Który plik ustawień?"
import -window "$(xdotool search --name 'Który plik ustawień?' | head -n1)" \
  docs/screenshot-wine-choice.png
stop
