#!/usr/bin/env bash
# The settings window under X11 on two monitors of different scale (1920x1080 at 1 and
# 2560x1440 at 1.5, as KDE Plasma sets QT_SCREEN_SCALE_FACTORS for mixed screens): moved
# from outside onto each monitor, it keeps its size in its own units and every control.
# Usage: window_scale_x11_test.sh path/to/window_scale_test
# Exits 77 (skipped) when Xvfb or xrandr is not installed.
set -euo pipefail
test_program=$1
# shellcheck source=SCRIPTDIR/../../scripts/xvfb.sh
. "$(dirname "$0")/../../scripts/xvfb.sh"
need_tools Xvfb xrandr
xvfb=""
trap '[ -z "$xvfb" ] || kill "$xvfb" 2>/dev/null || true' EXIT
start_xvfb 4480x1440 -noreset || { echo "Xvfb did not start" >&2; exit 1; }
export DISPLAY=$xvfb_display
xrandr --setmonitor S1 1920/508x1080/286+0+0 screen >/dev/null
xrandr --setmonitor S2 2560/677x1440/381+1920+0 none >/dev/null
QT_QPA_PLATFORM=xcb QT_SCREEN_SCALE_FACTORS="S1=1;S2=1.5" "$test_program"
