#!/usr/bin/env bash
# "Pobierz z okna Tarnel FB" (Alt+T) under X11 as a user drives it, against the Windows
# stand-in for Tarnel FB under Wine: Xvfb, xdotool for the keys and clicks, a Wine prefix
# made in a temporary HOME. Without a window manager and then under openbox: a normal
# window gives its outer frame (the X window grown by _NET_FRAME_EXTENTS, read here with
# xwininfo and xprop), a maximized one keeps the fields' size and place and gives
# STATE=2, with none open an information box says so, and with two open the one clicked
# is taken (Escape and a click beside them take nothing). Last, with the primary monitor
# right of another one, LEFT counts from the primary's corner (an xmessage window named
# tarnel_fb.exe stands in there). Nothing is written before Zapisz; Zapisz stores the
# taken values.
# Usage: grab_x11_test.sh path/to/okno_tarnel path/to/tarnel_fb.exe
# Exits 77 (skipped) when Xvfb, xrandr, xdotool, xwininfo, xprop, xmessage, Wine or
# openbox is not installed, or the stand-in was not built.
set -euo pipefail
program=$1
standin=$2
# shellcheck source=SCRIPTDIR/../../../scripts/xvfb.sh
. "$(dirname "$0")/../../../scripts/xvfb.sh"
need_tools Xvfb xrandr xdotool xwininfo xprop xmessage wine wineboot wineserver openbox
[ -f "$standin" ] || { echo "the stand-in $standin was not built"; exit 77; }
# shellcheck source=SCRIPTDIR/../../../scripts/x_session.sh
. "$(dirname "$0")/../../../scripts/x_session.sh"
standins=()
cleanup_more() {
  for p in "${standins[@]}"; do kill "$p" 2>/dev/null || true; done
  wineserver -k 2>/dev/null || true
}
export HOME=$tmp/home WINEPREFIX=$tmp/home/prefix WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
mkdir -p "$HOME"

# The prefix is made without a display, so that Wine shows no window while it sets up.
DISPLAY="" wineboot -i >/dev/null 2>&1 || fail "wineboot could not make the prefix"
wineserver -w
appdata=$(find "$WINEPREFIX"/drive_c/users -mindepth 3 -maxdepth 3 -path "*/AppData/Roaming" | head -n1)
[ -d "$appdata" ] || fail "the prefix has no AppData/Roaming folder"

start_xvfb 1920x1080 -noreset || fail "Xvfb did not start"
export DISPLAY=$xvfb_display

# standin LEFT TOP WIDTH HEIGHT STATE: starts the stand-in on these values and waits
# until its window shows; sets win to its X window.
standin() {
  mkdir -p "$appdata/BRELMOK/Tarnel"
  printf '[MAINWINDOW]\r\nWIDTH=%s\r\nHEIGHT=%s\r\nLEFT=%s\r\nTOP=%s\r\nSTATE=%s\r\n' \
    "$3" "$4" "$1" "$2" "$5" >"$appdata/BRELMOK/Tarnel/tarnel_fb.ini"
  local before n=${#standins[@]}
  before=$(xdotool search --onlyvisible --class '^tarnel_fb\.exe$' | sort || true)
  rm -f "$tmp/rect$n"
  wine "$standin" "Z:${tmp//\//\\}\\rect$n" 120 >"$tmp/standin$n.log" 2>&1 &
  standins+=($!)
  wait_tenths=300 wait_for test -s "$tmp/rect$n" || {
    cat "$tmp/standin$n.log" >&2
    fail "the stand-in did not start"
  }
  new_window() {
    win=$(comm -13 <(echo "$before") \
      <(xdotool search --onlyvisible --class '^tarnel_fb\.exe$' | sort) | head -n1)
    [ -n "$win" ]
  }
  wait_for new_window || fail "the stand-in's window did not show"
  sleep 0.5
  echo "stand-in at $1,$2 ${3}x$4 state $5: $(cat "$tmp/rect$n")"
}
stop_standins() {
  for p in "${standins[@]}"; do kill "$p" 2>/dev/null || true; done
  wineserver -k 2>/dev/null || true
  standins=()
}

# frame WIN: the window's outer frame, "LEFT TOP WIDTH HEIGHT", from xwininfo's client
# rectangle and the window manager's _NET_FRAME_EXTENTS.
frame() {
  local info x y w h l=0 r=0 t=0 b=0 extents
  info=$(xwininfo -id "$1")
  x=$(sed -n 's/.*Absolute upper-left X: *//p' <<<"$info")
  y=$(sed -n 's/.*Absolute upper-left Y: *//p' <<<"$info")
  w=$(sed -n 's/.*Width: *//p' <<<"$info")
  h=$(sed -n 's/.*Height: *//p' <<<"$info")
  extents=$(xprop -id "$1" _NET_FRAME_EXTENTS)
  if [[ $extents == *=* ]]; then
    IFS=', ' read -r l r t b <<<"${extents#*= }"
  fi
  echo "$((x - l)) $((y - t)) $((w + l + r)) $((h + t + b))"
}

# okno [WIDTH HEIGHT LEFT TOP STATE]: the editor on a settings file of its own (named by
# --file, so that the stand-in's prefix is not chosen), holding these values when given;
# its window moved to the top right, clear of the stand-ins.
run=0
okno() {
  run=$((run + 1))
  ini="$tmp/cfg$run/BRELMOK/Tarnel/tarnel_fb.ini"
  if [ $# -gt 0 ]; then
    mkdir -p "$(dirname "$ini")"
    printf '[MAINWINDOW]\r\nWIDTH=%s\r\nHEIGHT=%s\r\nLEFT=%s\r\nTOP=%s\r\nSTATE=%s\r\n' "$@" >"$ini"
  fi
  mkdir -p "$(dirname "$ini")"
  XDG_CONFIG_HOME="$tmp/cfg$run" QT_QPA_PLATFORM=xcb "$program" --file "$ini" \
    >"$tmp/app$run.log" 2>&1 &
  app=$!
  wait_for xdotool search --onlyvisible --name "^Okno pakietu Tarnel FB$" || fail "no window"
  form=$(xdotool search --onlyvisible --name "^Okno pakietu Tarnel FB$" | head -n1)
  xdotool windowmove --sync "$form" 1300 20 || true
  sleep 0.3
}
close_okno() {
  kill "$app"
  wait "$app" 2>/dev/null || true
  app=""
}
# save_and_expect "W H L T S" WHAT: clicks Zapisz and checks the file holds those values.
save_and_expect() {
  local w h l t s
  read -r w h l t s <<<"$1"
  local before=""
  [ ! -e "$ini" ] || before=$(cat "$ini")
  [ -z "$before" ] || [ "$before" = "$(cat "$ini")" ] || fail "$2: written before Zapisz"
  local info
  info=$(xwininfo -id "$form")
  xdotool mousemove $(($(sed -n 's/.*Absolute upper-left X: *//p' <<<"$info") + 357 + 60)) \
    $(($(sed -n 's/.*Absolute upper-left Y: *//p' <<<"$info") + 91 + 12)) click 1
  local expected
  expected=$(printf '[MAINWINDOW]\r\nWIDTH=%s\r\nHEIGHT=%s\r\nLEFT=%s\r\nTOP=%s\r\nSTATE=%s\r' \
    "$w" "$h" "$l" "$t" "$s")
  holds() { [ "$(cat "$ini" 2>/dev/null)" = "$expected" ]; }
  if ! wait_for holds; then
    echo "the settings file holds:" >&2
    cat "$ini" >&2 || true
    fail "$2: expected WIDTH=$w HEIGHT=$h LEFT=$l TOP=$t STATE=$s"
  fi
  echo "ok: $2"
}
# take: Alt+T in the editor's window, once it has the focus: a Wine window may take the
# focus late, and a window without it has no Alt keys.
take() {
  focused() { [ "$(xdotool getwindowfocus)" = "$form" ]; }
  for _ in 1 2 3; do
    xdotool windowactivate --sync "$form" 2>/dev/null || xdotool windowfocus --sync "$form"
    wait_tenths=20 wait_for focused && break
  done
  sleep 0.2
  xdotool key alt+t
  sleep 0.5
}

scenario() {
  local where=$1
  # One window: its frame, in the companion's coordinates (the only screen is at 0, 0).
  standin 100 80 700 500 0
  read -r l t w h <<<"$(frame "$win")"
  okno
  take
  save_and_expect "$w $h $l $t 0" "$where: one normal window gives its frame $l,$t ${w}x$h"
  close_okno
  stop_standins

  # A maximized window: the fields keep their size and place, the state becomes 2.
  standin 100 80 700 500 2
  okno 1000 600 30 40 0
  take
  save_and_expect "1000 600 30 40 2" "$where: a maximized window keeps the fields and gives STATE=2"
  close_okno
  stop_standins

  # None open: an information box says so, and the fields stay.
  okno 1000 600 30 40 0
  take
  wait_for xdotool search --onlyvisible --name "^Informacja$" || fail "$where: no message for no window"
  xdotool key Return
  wait_for sh -c '! xdotool search --onlyvisible --name "^Informacja$"' ||
    fail "$where: the message did not close"
  save_and_expect "1000 600 30 40 0" "$where: with no window open, a message and the fields unchanged"
  close_okno
}

scenario "no window manager"

openbox >"$tmp/openbox.log" 2>&1 &
wm=$!
wait_for sh -c 'xprop -root _NET_SUPPORTING_WM_CHECK | grep -q window' || fail "openbox did not start"
scenario "openbox"

# Two windows: a prompt; Escape takes nothing, a click beside them keeps the prompt, and
# a click on the second takes that one.
standin 60 60 500 400 0
first=$win
standin 700 500 600 400 0
read -r l t w h <<<"$(frame "$win")"
[ "$(frame "$first")" != "$l $t $w $h" ] || fail "the two stand-ins lie at the same place"
okno 1000 600 30 40 0
prompt() { xdotool search --onlyvisible --name "^Wybór okna Tarnel FB$"; }
# On a loaded machine the keys may still go astray: Alt+T is pressed again until the
# prompt shows.
take_until_prompt() {
  for _ in 1 2 3; do
    take
    wait_tenths=30 wait_for prompt && return 0
  done
  return 1
}
take_until_prompt || fail "two windows: no prompt"
xdotool key Escape
wait_for sh -c "! xdotool search --onlyvisible --name '^Wybór okna Tarnel FB$'" ||
  fail "Escape did not close the prompt"
take_until_prompt || fail "two windows: no prompt the second time"
xdotool mousemove 1800 1000 click 1
sleep 0.5
prompt >/dev/null || fail "a click on the bare desktop closed the prompt"
xdotool mousemove $((l + w / 2)) $((t + h / 2)) click 1
wait_for sh -c "! xdotool search --onlyvisible --name '^Wybór okna Tarnel FB$'" ||
  fail "the click on a window did not close the prompt"
save_and_expect "$w $h $l $t 0" "openbox: of two windows, the one clicked gives its frame"
close_okno
stop_standins

# The primary monitor at 800, 0, right of an 800 pixels wide one.
xrandr --setmonitor S1 800/212x1080/286+0+0 none >/dev/null
xrandr --setmonitor '*S2' 1120/296x1080/286+800+0 screen >/dev/null
xmessage -name tarnel_fb.exe -geometry 400x300+900+100 "Tarnel FB" >/dev/null 2>&1 &
standins+=($!)
wait_for xdotool search --onlyvisible --classname '^tarnel_fb\.exe$' || fail "no xmessage window"
sleep 0.5
read -r l t w h <<<"$(frame "$(xdotool search --onlyvisible --classname '^tarnel_fb\.exe$')")"
okno
take
save_and_expect "$w $h $((l - 800)) $t 0" "openbox: LEFT counts from the primary monitor at 800, 0"
close_okno
