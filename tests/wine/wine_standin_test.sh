#!/usr/bin/env bash
# The values reach Tarnel FB under Wine: the editor saves them, the stand-in for Tarnel FB
# reads them through Wine's profile functions from its %APPDATA% and opens its window,
# and the rectangle Windows reports is the one saved; also in a prefix whose AppData the
# registry moved, and in ~/.wine found without naming it. On X11 the editor's outline
# lies where Wine's window really appears.
# Usage: wine_standin_test.sh PATH-TO-okno_tarnel PATH-TO-tarnel_fb.exe FIXTURE-FOLDER
# Needs the prefix of wine_prefix_fixture.sh; exits with 77 (skipped) without Wine.
set -uo pipefail
exe=$(realpath "$1")
standin=$(realpath "$2")
folder=$3
command -v wine >/dev/null && [ -f "$folder/home/.wine/user.reg" ] || exit 77
here=$(cd "$(dirname "$0")" && pwd)
# shellcheck source=SCRIPTDIR/../../scripts/xvfb.sh
. "$here/../../scripts/xvfb.sh"
export HOME=$folder/home WINEPREFIX=$folder/home/.wine WINEDEBUG=-all
export WINEDLLOVERRIDES="mscoree,mshtml="
unset XDG_CONFIG_HOME XDG_DATA_HOME WAYLAND_DISPLAY QT_QPA_PLATFORM
tmp=$(mktemp -d)
xvfb=""
pids=()
cleanup() {
  for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null; done
  wineserver -k 2>/dev/null
  [ -z "$xvfb" ] || kill "$xvfb" 2>/dev/null
  rm -rf "$tmp"
}
trap cleanup EXIT
failures=0
fail() {
  echo "FAIL: $*"
  failures=$((failures + 1))
}
start_xvfb 1600x1200 || { echo "Xvfb did not start"; exit 1; }
export DISPLAY=$xvfb_display

# Runs the stand-in; prints the line it writes: RECT left top right bottom STATE 0|2.
standin() {
  rm -f "$tmp/rect.txt"
  wine "$standin" "$tmp/rect.txt" 0 >/dev/null 2>&1
  tr -d '\r' <"$tmp/rect.txt" 2>/dev/null
}
# Checks that the stand-in opens at LEFT TOP WIDTH HEIGHT, normal.
expect_rect() {
  local got want="RECT $1 $2 $(($1 + $3)) $(($2 + $4)) STATE 0"
  got=$(standin)
  [ "$got" = "$want" ] || fail "$5: the stand-in reports '$got', the editor saved '$want'"
}

# The prefix named by WINEPREFIX; the folders BRELMOK\Tarnel do not exist yet.
env -u DISPLAY "$exe" --set WIDTH=1300 HEIGHT=700 LEFT=50 TOP=60 STATE=0 || fail "--set"
expect_rect 50 60 1300 700 "WINEPREFIX"
env -u DISPLAY "$exe" --set STATE=2 || fail "--set STATE=2"
[ "$(standin | awk '{print $7}')" = 2 ] || fail "STATE=2: not maximized"

# Found without naming the prefix: ~/.wine holds the one file.
env -u DISPLAY -u WINEPREFIX "$exe" --set LEFT=-20 TOP=5 WIDTH=800 HEIGHT=500 STATE=0 ||
  fail "--set in ~/.wine found"
expect_rect -20 5 800 500 "the prefix found in the home folder"

# AppData moved by the registry to a folder no guess would look in.
user=$(id -un)
for key in "User Shell Folders|REG_EXPAND_SZ|%USERPROFILE%\\Dane aplikacji" \
  "Shell Folders|REG_SZ|C:\\users\\$user\\Dane aplikacji"; do
  IFS='|' read -r name type value <<<"$key"
  wine reg add "HKCU\\Software\\Microsoft\\Windows\\CurrentVersion\\Explorer\\$name" /v AppData \
    /t "$type" /d "$value" /f >/dev/null 2>&1 || fail "reg add $name"
done
wineserver -w  # the registry is in user.reg once the server has ended
env -u DISPLAY "$exe" --set WIDTH=1000 HEIGHT=640 LEFT=120 TOP=80 STATE=0 || fail "--set, moved"
[ -f "$WINEPREFIX/drive_c/users/$user/Dane aplikacji/BRELMOK/Tarnel/tarnel_fb.ini" ] ||
  fail "the editor did not write into the moved AppData"
expect_rect 120 80 1000 640 "moved AppData"

# X11: the editor's outline (its four windows named "Tarnel FB") round the companion's
# window, and Wine's window inside it, within the frame Wine draws.
env -u DISPLAY "$exe" --set WIDTH=900 HEIGHT=600 LEFT=600 TOP=400 STATE=0 || fail "--set for X11"
QT_QPA_PLATFORM=xcb "$exe" >/dev/null 2>&1 &
pids+=($!)
xdotool search --sync --name "Okno pakietu Tarnel FB" windowfocus --sync >/dev/null
sleep 1
outline=$(xwininfo -root -tree | grep '"Tarnel FB": ("okno_tarnel"' |
  sed -E 's/.* ([0-9]+)x([0-9]+)\+(-?[0-9]+)\+(-?[0-9]+) .*/\1 \2 \3 \4/' |
  awk 'NR == 1 {l = $3; t = $4; r = $3 + $1; b = $4 + $2}
       {if ($3 < l) l = $3; if ($4 < t) t = $4;
        if ($3 + $1 > r) r = $3 + $1; if ($4 + $2 > b) b = $4 + $2}
       END {if (NR) print l, t, r, b}')
[ "$outline" = "600 400 1500 1000" ] || fail "the outline lies at '$outline', not 600 400 1500 1000"
rm -f "$tmp/rect.txt"
wine "$standin" "$tmp/rect.txt" 20 >/dev/null 2>&1 &
pids+=($!)
for _ in $(seq 100); do [ -s "$tmp/rect.txt" ] && break; sleep 0.1; done
[ "$(tr -d '\r' <"$tmp/rect.txt")" = "RECT 600 400 1500 1000 STATE 0" ] ||
  fail "X11: the stand-in reports $(cat "$tmp/rect.txt")"
wine_window=""
for _ in $(seq 50); do
  wine_window=$(xwininfo -root -tree | grep '"Tarnel FB": ("tarnel_fb.exe"' |
    sed -E 's/.* ([0-9]+)x([0-9]+)\+(-?[0-9]+)\+(-?[0-9]+) .*/\3 \4 \1 \2/')
  [ -n "$wine_window" ] && break
  sleep 0.1
done
read -r x y w h <<<"$wine_window"
# Without a window manager Wine's X window is the client area; its frame is Wine's own.
if [ -z "$wine_window" ] || [ "$x" -lt 600 ] || [ "$y" -lt 400 ] || [ $((x + w)) -gt 1500 ] ||
  [ $((y + h)) -gt 1000 ] || [ $((x - 600)) -gt 32 ] || [ $((y - 400)) -gt 48 ] ||
  [ $((1500 - x - w)) -gt 32 ] || [ $((1000 - y - h)) -gt 32 ]; then
  fail "Wine's window '$wine_window' (x y w h) is not inside the outline 600 400 1500 1000"
fi

if [ "$failures" -gt 0 ]; then
  echo "$failures failure(s)"
  exit 1
fi
echo "all passed"
