#!/usr/bin/env bash
# Builds the INI fuzzer with clang (libFuzzer, AddressSanitizer, UndefinedBehaviorSanitizer)
# and runs it on one core for a bounded time, from the seeds in fuzz/corpus/.
# Usage: fuzz/run.sh [seconds]      (default 60)
# Findings are written to build-fuzz/crash-* etc.; the grown corpus stays in
# build-fuzz/ini-corpus for the next run.
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${1:-60}
build=${OKNO_FUZZ_BUILD:-build-fuzz}
cmake -S fuzz -B "$build" -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build "$build" -j2 --target ini_fuzzer
mkdir -p "$build/ini-corpus"
cp fuzz/corpus/* "$build/ini-corpus/"
exec "$build/ini_fuzzer" "$build/ini-corpus" -dict=fuzz/ini.dict \
  -max_len=2048 -max_total_time="$seconds" -print_final_stats=1 -artifact_prefix="$build/"
