#!/usr/bin/env bash
# Checks the settings window once through the desktop's accessibility bus (AT-SPI) under
# Xvfb: the window's role, the screen-reader names, the label relations, the screen map's
# description with the outline on the desktop showing, the placing overlay, and the note
# announced when the settings file changes.
# Usage: check_atspi.sh PATH-TO-okno_tarnel. Needs the packages of
# `scripts/install_deps.sh --tests`.
set -euo pipefail
exe=$(realpath "$1")
here=$(cd "$(dirname "$0")" && pwd)
for tool in Xvfb xdotool xwininfo dbus-run-session /usr/libexec/at-spi-bus-launcher; do
  command -v "$tool" >/dev/null || { echo "FAIL: $tool is missing"; exit 1; }
done
tmp=$(mktemp -d)
xvfb=""
cleanup() {
  [ -z "$xvfb" ] || kill "$xvfb" 2>/dev/null || true
  rm -rf "$tmp"
}
trap cleanup EXIT
# shellcheck source=SCRIPTDIR/../../scripts/xvfb.sh
. "$here/../../scripts/xvfb.sh"
start_xvfb 1280x1024
export DISPLAY=$xvfb_display
export XDG_CONFIG_HOME="$tmp/cfg" QT_QPA_PLATFORM=xcb QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1
export NO_AT_BRIDGE=0 GTK_MODULES=gail:atk-bridge
export OKNO_ATSPI_SETTINGS="$XDG_CONFIG_HOME/BRELMOK/Tarnel/tarnel_fb.ini"
export OKNO_EXE=$exe OKNO_CHECK=$here/check_atspi.py
# A private session bus, with the accessibility bus started on it; the editor runs until
# the check is done, and both end with the bus on every path.
# shellcheck disable=SC2016
dbus-run-session -- bash -c '
  launcher=""
  app=""
  trap "kill \$app \$launcher 2>/dev/null || true" EXIT
  /usr/libexec/at-spi-bus-launcher --launch-immediately &
  launcher=$!
  sleep 1
  "$OKNO_EXE" 2>/dev/null &
  app=$!
  # Active, with the focus in the width field: the outline on the desktop is showing.
  timeout 30 xdotool search --sync --name "Okno pakietu Tarnel FB" windowfocus --sync >/dev/null
  sleep 0.5
  OKNO_OUTLINE_WINDOWS=$(xwininfo -root -tree | grep -c "\"Tarnel FB\"" || true)
  export OKNO_OUTLINE_WINDOWS
  timeout 90 /usr/bin/python3 "$OKNO_CHECK"
'
