#!/usr/bin/env bash
# Checks read "every condition holds || fail", where fail ends the script.
# shellcheck disable=SC2015
# Runs the program with its options and without a display; checks the exit status and
# the output of each. Usage: okno_tarnel_test.sh PATH-TO-okno_tarnel VERSION
set -uo pipefail
exe=$(realpath "$1")
version=$2
cfg=$(mktemp -d)
trap 'rm -rf "$cfg"' EXIT
failures=0
fail() {
  echo "FAIL: $*"
  failures=$((failures + 1))
}
# Runs the program with no display variables and a temporary config folder.
run() { env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM XDG_CONFIG_HOME="$cfg" "$exe" "$@"; }
# shellcheck source=SCRIPTDIR/window_up.sh
. "$(dirname "$0")/window_up.sh"

out=$(run --version 2>&1)
status=$?
[ "$status" = 0 ] || fail "--version exit status $status"
[ "$out" = "okno_tarnel $version" ] || fail "--version printed: $out"

for opt in --help -h; do
  out=$(run "$opt" 2>/dev/null)
  status=$?
  [ "$status" = 0 ] || fail "$opt exit status $status"
  grep -q '^Użycie: okno_tarnel' <<<"$out" || fail "$opt: no usage line"
  grep -qF "$cfg/BRELMOK/Tarnel/tarnel_fb.ini" <<<"$out" || fail "$opt: no settings file path"
done

err=$(run ignored-argument 2>&1 >/dev/null)
status=$?
[ "$status" = 1 ] || fail "no display: exit status $status"
[ "$(printf '%s\n' "$err" | wc -l)" = 1 ] || fail "no display: not one line: $err"
grep -q DISPLAY <<<"$err" || fail "no display: message does not name DISPLAY: $err"

# Qt's -platform option names a platform: the window starts and keeps running. Started
# directly (env execs the program), so that the process id is the program's own.
env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM XDG_CONFIG_HOME="$cfg" \
  "$exe" -platform offscreen >/dev/null 2>&1 &
pid=$!
if window_up "$pid" && kill -0 "$pid" 2>/dev/null; then
  kill "$pid"
  wait "$pid" 2>/dev/null
else
  wait "$pid"
  fail "-platform offscreen: the program ended with status $?"
fi

# --file opens the window on the named file: the user's folder is not created.
env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM XDG_CONFIG_HOME="$cfg/none/cfg" \
  "$exe" -platform offscreen --file "$cfg/skel.ini" >/dev/null 2>&1 &
pid=$!
window_up "$pid" || fail "-platform offscreen --file: the window did not come up"
kill "$pid" 2>/dev/null || fail "-platform offscreen --file: the program ended by itself"
wait "$pid" 2>/dev/null
[ ! -e "$cfg/none" ] || fail "--file: the user's folder was created"

# Help, version and --get create nothing, not even the configuration folder; help names
# the file the window would create.
none=$cfg/none
for args in --help --version --get "--get --file $none/x.ini"; do
  # shellcheck disable=SC2086
  out=$(env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM -u XDG_CONFIG_HOME HOME="$none/home" \
    "$exe" $args 2>&1)
  [ ! -e "$none" ] || fail "$args created $(find "$none")"
done
out=$(env -u DISPLAY XDG_CONFIG_HOME="$none/cfg" "$exe" --help)
grep -qF "$none/cfg/BRELMOK/Tarnel/tarnel_fb.ini" <<<"$out" || fail "--help: the path to be created"
[ ! -e "$none" ] || fail "--help created $(find "$none")"

# A display that is named but cannot be opened: the same one line as without a display,
# naming what was tried, and status 1 rather than the toolkit's abort.
dead=77
while [ -e /tmp/.X11-unix/X$dead ]; do dead=$((dead + 1)); done
runtime=$(mktemp -d)
while IFS='|' read -r name variables args tried; do
  # shellcheck disable=SC2086
  err=$(env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM XDG_CONFIG_HOME="$cfg" \
    XDG_RUNTIME_DIR="$runtime" $variables "$exe" $args 2>&1 >/dev/null)
  status=$?
  [ "$status" = 1 ] || fail "$name: exit status $status"
  [ "$(printf '%s\n' "$err" | wc -l)" = 1 ] || fail "$name: not one line: $err"
  grep -qF "brak ekranu graficznego (nie udało się otworzyć: $tried)" <<<"$err" ||
    fail "$name: $err"
done <<EOF2
X display without a server|DISPLAY=:$dead||DISPLAY=:$dead
Wayland display without a compositor|WAYLAND_DISPLAY=nowhere-0||WAYLAND_DISPLAY=nowhere-0
unknown platform|QT_QPA_PLATFORM=bogus||QT_QPA_PLATFORM=bogus
Qt's -display option|DISPLAY=|-display :$dead|-display :$dead
Qt's -platform option|DISPLAY=:$dead|-platform bogus|DISPLAY=:$dead, -platform bogus
EOF2
rm -rf "$runtime"

# The display libraries' own complaints stay out too: a Wayland display without
# XDG_RUNTIME_DIR, and an X server that refuses us (no authorization).
err=$(env -u DISPLAY -u QT_QPA_PLATFORM -u XDG_RUNTIME_DIR XDG_CONFIG_HOME="$cfg" \
  WAYLAND_DISPLAY=wayland-0 "$exe" 2>&1 >/dev/null)
status=$?
[ "$status" = 1 ] && [ "$(printf '%s\n' "$err" | wc -l)" = 1 ] &&
  grep -qF "brak ekranu graficznego" <<<"$err" ||
  fail "Wayland without XDG_RUNTIME_DIR: status $status, '$err'"
if command -v Xvfb >/dev/null && command -v xauth >/dev/null; then
  # shellcheck source=SCRIPTDIR/../../scripts/xvfb.sh
  . "$(dirname "$0")/../../scripts/xvfb.sh"
  xvfb=""
  auth=$(mktemp)
  trap '[ -z "$xvfb" ] || kill "$xvfb" 2>/dev/null; rm -rf "$auth" "$cfg"' EXIT
  xauth -f "$auth" add :0 . "$(od -An -N16 -tx1 /dev/urandom | tr -d ' \n')" 2>/dev/null
  if start_xvfb 640x480 -auth "$auth"; then
    err=$(env -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM XDG_CONFIG_HOME="$cfg" \
      DISPLAY="$xvfb_display" XAUTHORITY=/dev/null "$exe" 2>&1 >/dev/null)
    status=$?
    [ "$status" = 1 ] && [ "$(printf '%s\n' "$err" | wc -l)" = 1 ] &&
      grep -qF "brak ekranu graficznego (nie udało się otworzyć: DISPLAY=$xvfb_display)" <<<"$err" ||
      fail "an X server that refuses us: status $status, '$err'"
  else
    fail "Xvfb did not start"
  fi
fi

# A failed write to standard output is an error: a message on stderr and status 1.
for args in --version --help --get; do
  err=$(run $args 2>&1 >/dev/full)
  status=$?
  { [ "$status" = 1 ] && grep -qF "błąd zapisu na standardowe wyjście: brak miejsca" <<<"$err"; } ||
    fail "$args >/dev/full: status $status, '$err'"
  err=$(run $args 2>&1 >&-)
  status=$?
  { [ "$status" = 1 ] && grep -qF "błąd zapisu na standardowe wyjście" <<<"$err"; } ||
    fail "$args with stdout closed: status $status, '$err'"
done

[ "$failures" = 0 ] && echo "all command-line checks passed"
exit "$failures"
