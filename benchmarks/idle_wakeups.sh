#!/usr/bin/env bash
# Counts what wakes the settings window while nobody touches it: the editor runs under
# Xvfb on a small settings file, settles for two seconds, then for 10 seconds (or $1) the
# context switches of all its threads are counted (from /proc) and its system calls are
# counted by strace. An idle window shows none of either: the watch on the settings file
# waits on inotify and no timer runs.
# Usage: benchmarks/idle_wakeups.sh [seconds]   (builds the editor in $OKNO_BUILD, default build/)
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install_deps.sh --bench
build=${OKNO_BUILD:-build}
OKNO_TARGETS=okno_tarnel scripts/build.sh "$build" >/dev/null
seconds=${1:-10}
# shellcheck source=SCRIPTDIR/../scripts/xvfb.sh
. scripts/xvfb.sh
# shellcheck source=SCRIPTDIR/../scripts/x_session.sh
. scripts/x_session.sh

start_xvfb 1280x1024
DISPLAY=$xvfb_display
export DISPLAY

mkdir -p "$tmp/cfg/BRELMOK/Tarnel"
printf '[MAINWINDOW]\r\nWIDTH=1024\r\nHEIGHT=768\r\nLEFT=100\r\nTOP=50\r\nSTATE=0\r\n' \
  >"$tmp/cfg/BRELMOK/Tarnel/tarnel_fb.ini"
XDG_CONFIG_HOME="$tmp/cfg" QT_QPA_PLATFORM=xcb "$build/editor/okno_tarnel" 2>/dev/null &
app=$!
xdotool search --sync --name "Okno pakietu Tarnel FB" >/dev/null
sleep 2

# The watches the editor holds on the settings file and its folder (none before the
# editor followed the file).
watches=$(cat /proc/"$app"/fdinfo/* 2>/dev/null | grep -c '^inotify wd:' || true)
echo "inotify watches held: $watches"

switches() {
  cat /proc/"$app"/task/*/status | awk '/ctxt_switches/ { n += $2 } END { print n }'
}
before=$(switches)
sleep "$seconds"
after=$(switches)
echo "context switches of all threads in ${seconds} s idle: $((after - before))"

timeout -s INT "$seconds" strace -f -c -p "$app" -o "$tmp/strace.txt" 2>"$tmp/strace.err" || true
if ! grep -q attached "$tmp/strace.err"; then
  echo "strace could not attach: $(head -n1 "$tmp/strace.err")"
elif [ -s "$tmp/strace.txt" ]; then
  echo "system calls in ${seconds} s idle (strace -f -c):"
  cat "$tmp/strace.txt"
else
  echo "system calls in ${seconds} s idle (strace -f -c): none"
fi
