#!/usr/bin/env bash
# Start-up benchmark of the settings window: time from fork to the first painted frame,
# peak memory and CPU time against a plain Qt window with the same controls (default
# font and style, no icons or glyphs), medians of alternating runs (default 20); peak
# memory with the outline on the desktop showing round a 4000x4000 window and round a
# maximized one; and loading a 14 MB settings file against copying it. Runs the real xcb
# platform under Xvfb (display OKNO_BENCH_DISPLAY, default :97; one 3840x2160 screen)
# when there is no display. Usage:
#   benchmarks/bench_startup.sh [runs]
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install_deps.sh --bench
build=${OKNO_BENCH_BUILD:-build-bench}
cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=Release -DOKNO_BENCHMARKS=ON -DBUILD_TESTING=OFF >/dev/null
cmake --build "$build" -j2 --target startup_okno startup_baseline >/dev/null
big=$build/bench-14mb.ini
[ -f "$big" ] || python3 benchmarks/gen_ini.py "$big"
if [ -z "${DISPLAY:-}" ]; then
  Xvfb "${OKNO_BENCH_DISPLAY:-:97}" -screen 0 3840x2160x24 -nolisten tcp >/dev/null 2>&1 &
  xvfb=$!
  trap 'kill $xvfb' EXIT
  export DISPLAY=${OKNO_BENCH_DISPLAY:-:97}
  sleep 1
fi
export QT_QPA_PLATFORM=xcb
python3 benchmarks/startup.py "$build" "$big" "${1:-20}"
