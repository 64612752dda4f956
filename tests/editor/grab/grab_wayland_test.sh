#!/usr/bin/env bash
# The button "Pobierz z okna Tarnel FB" under Weston, a real Wayland compositor on its
# headless backend: grab_button_test on Qt's wayland platform finds it unavailable, with
# the reason.
# Usage: grab_wayland_test.sh path/to/grab_button_test
# Exits 77 (skipped) when weston or Qt's wayland platform is not installed.
set -euo pipefail
check=$1
command -v weston >/dev/null || { echo "weston is not installed"; exit 77; }
ls /usr/lib/*/qt6/plugins/platforms/libqwayland-generic.so >/dev/null 2>&1 ||
  { echo "Qt's wayland platform (qt6-wayland) is not installed"; exit 77; }
tmp=$(mktemp -d)
weston=""
cleanup() {
  [ -z "$weston" ] || kill "$weston" 2>/dev/null || true
  rm -rf "$tmp"
}
trap cleanup EXIT
export XDG_RUNTIME_DIR="$tmp/runtime"
mkdir -m 700 "$XDG_RUNTIME_DIR"
weston --backend=headless-backend.so --socket=okno-grab --width=1920 --height=1080 \
  --idle-time=0 >"$tmp/weston.log" 2>&1 &
weston=$!
for _ in $(seq 100); do [ -S "$XDG_RUNTIME_DIR/okno-grab" ] && break; sleep 0.1; done
[ -S "$XDG_RUNTIME_DIR/okno-grab" ] || { cat "$tmp/weston.log"; echo "FAIL: weston did not start"; exit 1; }
WAYLAND_DISPLAY=okno-grab QT_QPA_PLATFORM=wayland "$check"
