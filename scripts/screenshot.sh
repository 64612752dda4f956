#!/usr/bin/env bash
# Takes docs/screenshot.png: the editor under Xvfb with a sample settings file.
# Needs xvfb and imagemagick (apt-get install xvfb imagemagick) and a build in build/.
set -euo pipefail
cd "$(dirname "$0")/.."
cfg=$(mktemp -d)
trap 'rm -rf "$cfg"; kill ${app:-} ${xvfb:-} 2>/dev/null || true' EXIT
mkdir -p "$cfg/BRELMOK/Tarnel"
printf '[MAINWINDOW]\r\nWIDTH=1280\r\nHEIGHT=720\r\nLEFT=-8\r\nTOP=40\r\nSTATE=2\r\n' \
  >"$cfg/BRELMOK/Tarnel/tarnel_fb.ini"
Xvfb :96 -screen 0 800x500x24 -nolisten tcp >/dev/null 2>&1 &
xvfb=$!
sleep 1
DISPLAY=:96 XDG_CONFIG_HOME="$cfg" QT_QPA_PLATFORM=xcb build/editor/okno_tarnel &
app=$!
sleep 2
DISPLAY=:96 import -window root -crop 534x243+0+0 +repage docs/screenshot.png
