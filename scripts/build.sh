#!/usr/bin/env bash
# Configures (when the build folder is new) and builds okno_tarnel in Release. A new
# folder is made for Ninja, which keeps both cores busy across targets; a folder made
# earlier keeps its generator.
# Usage: scripts/build.sh [build-dir] [extra cmake options...]
# OKNO_TARGETS (space-separated) limits the build to those targets; default: everything.
set -euo pipefail
cd "$(dirname "$0")/.."
dir=${1:-build}
shift || true
if [ ! -f "$dir/CMakeCache.txt" ]; then
  cmake -G Ninja -S . -B "$dir" -DCMAKE_BUILD_TYPE=Release "$@" >/dev/null
elif [ $# -gt 0 ]; then
  cmake -S . -B "$dir" -DCMAKE_BUILD_TYPE=Release "$@" >/dev/null
fi
targets=()
for t in ${OKNO_TARGETS:-}; do targets+=(--target "$t"); done
cmake --build "$dir" -j2 "${targets[@]}"
