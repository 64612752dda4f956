#!/usr/bin/env bash
# Checks the settings window once through the desktop's accessibility bus (AT-SPI) under
# Xvfb: the window's role, the screen-reader names, the label relations, the screen map's
# description with the outline on the desktop showing, the placing overlay, and the note
# announced when the settings file changes.
# Not part of CI. Needs a build in build/ and `scripts/install_deps.sh --atspi`.
set -euo pipefail
cd "$(dirname "$0")/../.."
scripts/install_deps.sh --atspi
tmp=$(mktemp -d)
xvfb=""
cleanup() {
  [ -z "$xvfb" ] || kill "$xvfb" 2>/dev/null || true
  rm -rf "$tmp"
}
trap cleanup EXIT
# shellcheck source=SCRIPTDIR/../../scripts/xvfb.sh
. scripts/xvfb.sh
start_xvfb 1280x1024
export DISPLAY=$xvfb_display
export XDG_CONFIG_HOME="$tmp/cfg" QT_QPA_PLATFORM=xcb QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1
export NO_AT_BRIDGE=0 GTK_MODULES=gail:atk-bridge
export OKNO_ATSPI_SETTINGS="$XDG_CONFIG_HOME/BRELMOK/Tarnel/tarnel_fb.ini"
# A private session bus, with the accessibility bus started on it; the editor runs until
# the check is done.
dbus-run-session -- bash -c '
  /usr/libexec/at-spi-bus-launcher --launch-immediately &
  launcher=$!
  sleep 1
  build/editor/okno_tarnel 2>/dev/null &
  app=$!
  # Active, with the focus in the width field: the outline on the desktop is showing.
  xdotool search --sync --name "Okno pakietu Tarnel FB" windowfocus --sync >/dev/null
  sleep 0.5
  export OKNO_OUTLINE_WINDOWS=$(xwininfo -root -tree | grep -c "\"Tarnel FB\"" || true)
  status=0
  /usr/bin/python3 tests/editor/check_atspi.py || status=$?
  kill $app $launcher 2>/dev/null || true
  exit $status
'
