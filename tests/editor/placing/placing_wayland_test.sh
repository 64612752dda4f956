#!/usr/bin/env bash
# The placing overlay under Weston, a real Wayland compositor, without a display: once on
# its headless backend (one output) and once on its X11 backend inside Xvfb with two
# outputs. placing_wayland_check opens the overlay with Alt+M on Qt's wayland platform,
# checks one full-screen overlay on each output, and closes it with Escape.
# Usage: placing_wayland_test.sh path/to/placing_wayland_check
# Exits 77 (skipped) when weston or Qt's wayland platform is not installed.
set -euo pipefail
check=$1
command -v weston >/dev/null || { echo "weston is not installed"; exit 77; }
ls /usr/lib/*/qt6/plugins/platforms/libqwayland-generic.so >/dev/null 2>&1 ||
  { echo "Qt's wayland platform (qt6-wayland) is not installed"; exit 77; }
tmp=$(mktemp -d)
pids=()
cleanup() {
  for p in "${pids[@]}"; do kill "$p" 2>/dev/null || true; done
  rm -rf "$tmp"
}
trap cleanup EXIT
export XDG_RUNTIME_DIR="$tmp/runtime"
mkdir -m 700 "$XDG_RUNTIME_DIR"
wait_for() {
  for _ in $(seq 100); do "$@" >/dev/null 2>&1 && return 0; sleep 0.1; done
  return 1
}

# run_check SOCKET OUTPUTS: the check against the compositor listening on SOCKET.
run_check() {
  wait_for test -S "$XDG_RUNTIME_DIR/$1" || { cat "$tmp/$1.log"; echo "FAIL: weston did not start"; exit 1; }
  WAYLAND_DISPLAY=$1 QT_QPA_PLATFORM=wayland OKNO_EXPECTED_OUTPUTS=$2 OKNO_KEYS_DISPLAY=${3:-} "$check"
}

weston --backend=headless-backend.so --socket=okno-headless --width=1920 --height=1080 \
  --idle-time=0 >"$tmp/okno-headless.log" 2>&1 &
pids+=($!)
run_check okno-headless 1

# shellcheck source=SCRIPTDIR/../../../scripts/xvfb.sh
. "$(dirname "$0")/../../../scripts/xvfb.sh"
start_xvfb 2600x900
pids+=("$xvfb")
export DISPLAY=$xvfb_display
weston --backend=x11-backend.so --output-count=2 \
  --width=1280 --height=800 --socket=okno-two --idle-time=0 >"$tmp/okno-two.log" 2>&1 &
pids+=($!)
run_check okno-two 2 "$DISPLAY"
