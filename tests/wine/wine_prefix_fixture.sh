#!/usr/bin/env bash
# Makes (setup) or removes (cleanup) the Wine prefix that the tests under Wine share: a
# 64-bit prefix made by wineboot in FOLDER/home/.wine, FOLDER/home being the home folder
# of every Wine run of the tests, never the real one.
# Usage: wine_prefix_fixture.sh setup|cleanup FOLDER
# Setup exits with 77 (skipped) when Wine is not installed.
set -uo pipefail
action=$1
folder=$2
export HOME=$folder/home WINEPREFIX=$folder/home/.wine WINEARCH=win64 WINEDEBUG=-all
# No Mono or Gecko installer is offered, and no window is shown.
export WINEDLLOVERRIDES="mscoree,mshtml="
unset DISPLAY WAYLAND_DISPLAY
case $action in
  setup)
    command -v wineboot >/dev/null && command -v wineserver >/dev/null || exit 77
    rm -rf "$folder"
    mkdir -p "$HOME"
    start=$(date +%s%N)
    wineboot -i >"$folder/wineboot.log" 2>&1
    status=$?
    wineserver -w
    echo "wineboot: status $status, $((($(date +%s%N) - start) / 1000000)) ms"
    if [ "$status" != 0 ] || [ ! -f "$WINEPREFIX/user.reg" ]; then
      cat "$folder/wineboot.log"
      exit 1
    fi
    ;;
  cleanup)
    [ -d "$WINEPREFIX" ] && command -v wineserver >/dev/null && wineserver -k 2>/dev/null
    rm -rf "$folder"
    ;;
esac
