#!/usr/bin/env bash
# Start-up benchmark of the settings window: time to the first painted frame and peak
# memory against a bare Qt window, and loading a 14 MB settings file against copying it.
# Runs the real xcb platform under Xvfb when there is no display. Usage:
#   scripts/bench_startup.sh [runs]
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install_deps.sh --bench
scripts/build.sh build-bench -DOKNO_BENCHMARKS=ON
big=build-bench/bench-14mb.ini
[ -f "$big" ] || build-bench/benchmarks/gen_ini "$big"
if [ -z "${DISPLAY:-}" ]; then
  Xvfb :97 -screen 0 1280x1024x24 -nolisten tcp >/dev/null 2>&1 &
  xvfb=$!
  trap 'kill $xvfb' EXIT
  export DISPLAY=:97
  sleep 1
fi
export QT_QPA_PLATFORM=xcb
python3 benchmarks/startup.py build-bench "$big" "${1:-15}"
