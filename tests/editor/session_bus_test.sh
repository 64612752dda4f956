#!/usr/bin/env bash
# Starts the window under Xvfb without a session bus (no DBUS_SESSION_BUS_ADDRESS, an
# empty XDG_RUNTIME_DIR), ends it, and checks that nothing it started is left running:
# the toolkit's accessibility bridge would otherwise autolaunch a dbus-launch and
# dbus-daemon pair that outlives it. Then the same with a session bus, which the window
# keeps using. Skips (status 77) without Xvfb or dbus-launch.
# Usage: session_bus_test.sh PATH-TO-okno_tarnel
set -uo pipefail
exe=$(realpath "$1")
if ! command -v Xvfb >/dev/null || ! command -v dbus-launch >/dev/null; then
  echo "SKIP: needs Xvfb and dbus-launch (scripts/install_deps.sh --tests)"
  exit 77
fi
tmp=$(mktemp -d)
mark=okno-bus-test-$$-$RANDOM
xvfb=""
# Processes that carry this run's mark in their environment: the program's children.
marked() {
  grep -lsz "^OKNO_TEST_MARK=$mark\$" /proc/[0-9]*/environ | cut -d/ -f3 | grep -vx "$$" || true
}
# shellcheck disable=SC2317 # run by the trap
cleanup() {
  local left
  left=$(marked)
  # shellcheck disable=SC2086 # one process id a word
  [ -z "$left" ] || kill $left 2>/dev/null
  [ -z "$xvfb" ] || kill "$xvfb" 2>/dev/null
  rm -rf "$tmp"
}
trap cleanup EXIT
failures=0
fail() {
  echo "FAIL: $*"
  failures=$((failures + 1))
}

# shellcheck source=SCRIPTDIR/../../scripts/xvfb.sh
. "$(dirname "$0")/../../scripts/xvfb.sh"
start_xvfb 1024x768
display=$xvfb_display
mkdir -m 700 "$tmp/runtime"

# shellcheck source=SCRIPTDIR/window_up.sh
. "$(dirname "$0")/window_up.sh"
# Connections to the session bus other than dbus-send's own: the window's. (This and the
# two checks below run through until_true.)
# shellcheck disable=SC2317
bus_used() {
  dbus-send --bus="unix:path=$tmp/runtime/bus" --print-reply --dest=org.freedesktop.DBus \
    / org.freedesktop.DBus.ListNames >"$tmp/names" &&
    [ "$(grep -c '"[:]1[.]' "$tmp/names")" -ge 2 ]
}
# shellcheck disable=SC2317
no_marked() { [ -z "$(marked)" ]; }
# The window is mapped on the X server (where xwininfo is there to tell).
# shellcheck disable=SC2317
window_mapped() {
  ! command -v xwininfo >/dev/null ||
    DISPLAY=$display xwininfo -root -tree | grep -q '"Okno pakietu Tarnel FB"'
}

# Runs the window until it is up and (when there is a session bus) uses the bus, then
# ends it as a desktop would at logout and gives what it started 5 s to end too.
run_window() {
  env -i PATH="$PATH" HOME="$tmp" XDG_CONFIG_HOME="$tmp/cfg" XDG_RUNTIME_DIR="$tmp/runtime" \
    DISPLAY="$display" OKNO_TEST_MARK="$mark" "$exe" >"$tmp/log" 2>&1 &
  local pid=$!
  if ! window_up "$pid" || ! until_true 10 window_mapped; then
    fail "the window did not come up: $(cat "$tmp/log")"
  fi
  [ ! -S "$tmp/runtime/bus" ] || until_true 10 bus_used || fail "the window did not use the session bus"
  kill -0 "$pid" 2>/dev/null || fail "the window ended by itself: $(cat "$tmp/log")"
  kill "$pid"
  wait "$pid"
  until_true 5 no_marked || true
}

run_window
left=$(marked)
[ -z "$left" ] || fail "left running without a session bus: $(ps -o pid=,args= -p "${left//$'\n'/,}")"

# With a session bus at $XDG_RUNTIME_DIR/bus, the window connects to it (the bridge asks
# it for the accessibility bus), and nothing of the window's outlives it either.
dbus-daemon --session --fork --address="unix:path=$tmp/runtime/bus" --print-pid=3 3>"$tmp/bus.pid"
run_window
kill "$(cat "$tmp/bus.pid")" 2>/dev/null
left=$(marked)
[ -z "$left" ] || fail "left running with a session bus: $(ps -o pid=,args= -p "${left//$'\n'/,}")"

[ "$failures" = 0 ] && echo "session bus checks passed"
exit "$failures"
