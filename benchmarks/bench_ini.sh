#!/usr/bin/env bash
# Benchmark of the INI layer on a 14 MB settings file (100,000 sections of five keys,
# comments, MAINWINDOW in the middle): the editor's load + five reads + five writes +
# crash-safe save, against SimpleIni doing the same job (LoadFile, SetValue x5,
# SaveFile) and against `cp` of the file followed by `sync` of the copy (the I/O floor,
# since our save flushes). Each is run RUNS times (default 7); medians are reported,
# as wall time of the whole command. Peak memory: max RSS of our run less that of an
# empty run of the same binary.
# Usage: bash benchmarks/bench_ini.sh        (RUNS=N to change the number of runs)
set -euo pipefail
cd "$(dirname "$0")/.."
runs=${RUNS:-7}
build=${OKNO_BENCH_BUILD:-build-bench}
scripts/install_deps.sh --bench
cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=Release -DOKNO_BENCHMARKS=ON -DBUILD_TESTING=OFF >/dev/null
cmake --build "$build" -j2 --target ini_bench >/dev/null
bench="$build/benchmarks/ini_bench"
work="$build/ini-bench"
mkdir -p "$work"
python3 benchmarks/gen_ini.py "$work/original.ini"
size=$(stat -c %s "$work/original.ini")

now() { date +%s%N; }
# Runs a command after flushing earlier writes; prints its wall time in ms.
timed() {
  sync
  local t0 t1
  t0=$(now)
  "$@" >/dev/null
  t1=$(now)
  awk -v a="$t0" -v b="$t1" 'BEGIN { printf "%.2f\n", (b - a) / 1e6 }'
}
median() { sort -n | awk '{ a[NR] = $1 } END { print a[int((NR + 1) / 2)] }'; }

ours=() simple=() floor=()
for ((i = 0; i < runs; i++)); do
  cp "$work/original.ini" "$work/ours.ini"
  ours+=("$(timed "$bench" ours "$work/ours.ini")")
  cp "$work/original.ini" "$work/simpleini.ini"
  simple+=("$(timed "$bench" simpleini "$work/simpleini.ini")")
  rm -f "$work/copy.ini"
  floor+=("$(timed sh -c "cp '$work/original.ini' '$work/copy.ini' && sync '$work/copy.ini'")")
done
m_ours=$(printf '%s\n' "${ours[@]}" | median)
m_simple=$(printf '%s\n' "${simple[@]}" | median)
m_floor=$(printf '%s\n' "${floor[@]}" | median)

rss() { /usr/bin/time -f '%M' "$@" 2>&1 >/dev/null | tail -n 1; }
rss_ours=() rss_empty=()
for ((i = 0; i < 3; i++)); do
  cp "$work/original.ini" "$work/ours.ini"
  rss_ours+=("$(rss "$bench" ours "$work/ours.ini")")
  rss_empty+=("$(rss "$bench" empty)")
done
m_rss_ours=$(printf '%s\n' "${rss_ours[@]}" | median)
m_rss_empty=$(printf '%s\n' "${rss_empty[@]}" | median)
extra_kb=$((m_rss_ours - m_rss_empty))

echo "file: $size bytes; runs: $runs (medians)"
echo "ours (TIniFile: 5 reads, 5 writes, UpdateFile): $m_ours ms   all: ${ours[*]}"
echo "SimpleIni (LoadFile, 5 SetValue, SaveFile):     $m_simple ms   all: ${simple[*]}"
echo "cp + sync (I/O floor):                          $m_floor ms   all: ${floor[*]}"
echo "peak RSS: ours $m_rss_ours KB, empty $m_rss_empty KB, extra $extra_kb KB"
ratio() { awk -v a="$1" -v b="$2" 'BEGIN { printf "%.3f", a / b }'; }
echo "ours / SimpleIni = $(ratio "$m_ours" "$m_simple")   (goal <= 0.2)"
echo "ours / floor     = $(ratio "$m_ours" "$m_floor")   (goal <= 4)"
echo "extra memory / file size = $(ratio "$((extra_kb * 1024))" "$size")   (goal <= 2)"
