#!/usr/bin/env bash
# Runs the program with its options and without a display; checks the exit status and
# the output of each. Usage: command_line_test.sh PATH-TO-okno_tarnel
set -uo pipefail
exe=$1
cfg=$(mktemp -d)
trap 'rm -rf "$cfg"' EXIT
failures=0
fail() {
  echo "FAIL: $*"
  failures=$((failures + 1))
}
# Runs the program with no display variables and a temporary config folder.
run() { env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM XDG_CONFIG_HOME="$cfg" "$exe" "$@"; }

out=$(run --version 2>&1)
status=$?
[ "$status" = 0 ] || fail "--version exit status $status"
[ "$out" = "okno_tarnel 1.0.0.0" ] || fail "--version printed: $out"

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
sleep 2
if kill -0 "$pid" 2>/dev/null; then
  kill "$pid"
  wait "$pid" 2>/dev/null
else
  wait "$pid"
  fail "-platform offscreen: the program ended with status $?"
fi

[ "$failures" = 0 ] && echo "all command-line checks passed"
exit "$failures"
