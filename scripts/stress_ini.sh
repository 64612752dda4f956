#!/usr/bin/env bash
# Stress of the INI save (not a test): what crashes and other writers do to the settings
# file. Builds benchmarks/ini_stress.cpp against the INI layer of SOURCE (default: this
# tree; give another checkout to compare versions) and runs three scenarios:
#   1. kills: a saver of a ~50 MB file is killed (SIGKILL) KILLS times at random moments;
#      every time the file must be whole; reports the temporary files left behind, and
#      what is left after one more save.
#   2. in-place writer: another process keeps the file open and rewrites it in place
#      (truncate, then 4 KB writes) with 20,000 sections, REWRITES times 2 ms apart, while
#      the saver saves repeatedly; RUNS runs; reports how many of the 20,000 sections the
#      final file kept.
#   3. adder: another process adds ADDS sections, one per write, each through its own
#      temporary file and rename, while the saver saves repeatedly; reports how many
#      additions the final file lost.
# Usage: bash scripts/stress_ini.sh [SOURCE]    (KILLS=30 RUNS=6 REWRITES=300 ADDS=2000)
set -euo pipefail
cd "$(dirname "$0")/.."
here=$(pwd)
source_tree=$(cd "${1:-.}" && pwd)
kills=${KILLS:-30}
runs=${RUNS:-6}
rewrites=${REWRITES:-300}
adds=${ADDS:-2000}
work=$(mktemp -d /tmp/okno-stress-XXXXXX)
trap 'rm -rf "$work"' EXIT

saver="$work/ini_stress"
g++ -std=c++17 -O2 -I"$source_tree" -o "$saver" "$here/benchmarks/ini_stress.cpp" \
  "$source_tree/platform/ini_file.cpp" "$source_tree/platform/ini_text.cpp" \
  "$source_tree/platform/atomic_file.cpp"
echo "INI layer of: $source_tree ($(git -C "$source_tree" rev-parse --short HEAD 2>/dev/null || echo '?'))"

# Temporary files of the save beside FILE: count and total MB.
leftovers() {
  local dir name
  dir=$(dirname "$1")
  name=$(basename "$1")
  find "$dir" -maxdepth 1 -name ".$name.tmp-*" -printf '%s\n' |
    awk '{ n++; s += $1 } END { printf "%d files, %.1f MB", n, s / 1e6 }'
}

# --- 1. kills during saves of a ~50 MB file ---
mkdir "$work/kill"
big="$work/kill/tarnel_fb.ini"
python3 benchmarks/gen_ini.py "$big" 360000
cp "$big" "$work/original.ini"
torn=0
for ((i = 0; i < kills; i++)); do
  "$saver" forever "$big" &
  pid=$!
  sleep "$(awk -v r="$RANDOM" 'BEGIN { printf "%.3f", 0.05 + r % 400 / 1000 }')"
  kill -KILL "$pid"
  wait "$pid" 2>/dev/null || true
  # Whole: the original apart from the five window keys' values.
  if ! python3 - "$work/original.ini" "$big" <<'EOF'; then torn=$((torn + 1)); fi
import re, sys
a, b = (open(p, "rb").read() for p in sys.argv[1:3])
keys = re.compile(rb"^(WIDTH|HEIGHT|LEFT|TOP|STATE)=-?\d+\r$", re.M)
sys.exit(0 if keys.sub(rb"\1=?\r", a) == keys.sub(rb"\1=?\r", b) else 1)
EOF
done
size=$(stat -c %s "$big")
echo "1. kills: $kills kills of a saver of a $((size / 1000000)) MB file; torn files: $torn"
echo "   left behind after the kills:   $(leftovers "$big")"
"$saver" save "$big" 1 >/dev/null
echo "   left behind after one more save: $(leftovers "$big")"
rm -rf "$work/kill"

# A file of 20,000 sections [W00000]..[W19999], as another program writes it.
sections=$work/sections.py
cat >"$sections" <<'EOF'
import sys
def content(extra=b""):
    parts = [b"[MAINWINDOW]\r\nWIDTH=1000\r\nHEIGHT=900\r\nLEFT=0\r\nTOP=0\r\nSTATE=0\r\n"]
    parts += [b"[W%05d]\r\nk=%05d\r\n" % (i, i) for i in range(20000)]
    return b"".join(parts) + extra
def count(path, prefix):
    data = open(path, "rb").read()
    return sum(1 for line in data.split(b"\r\n") if line.startswith(b"[" + prefix))
EOF

# --- 2. in-place rewriter ---
kept_all=()
for ((run = 0; run < runs; run++)); do
  mkdir "$work/inplace"
  file="$work/inplace/tarnel_fb.ini"
  python3 -c "import sys; sys.path.insert(0, '$work'); import sections; open('$file', 'wb').write(sections.content())"
  rm -f "$work/stop"
  "$saver" until "$file" "$work/stop" >"$work/saver.out" &
  pid=$!
  python3 - "$file" "$rewrites" "$work" <<'EOF'
import os, sys
sys.path.insert(0, sys.argv[3])
import sections
import time
data = sections.content()
# A program that keeps its settings file open and rewrites it now and then.
fd = os.open(sys.argv[1], os.O_WRONLY)
for _ in range(int(sys.argv[2])):
    os.ftruncate(fd, 0)
    for i in range(0, len(data), 4096):
        os.pwrite(fd, data[i:i + 4096], i)
    time.sleep(0.002)
os.close(fd)
EOF
  touch "$work/stop"
  wait "$pid"
  kept=$(python3 -c "import sys; sys.path.insert(0, '$work'); import sections; print(sections.count('$file', b'W'))")
  kept_all+=("$kept")
  echo "   run $((run + 1)): sections kept $kept of 20000; saver: $(cat "$work/saver.out")"
  rm -rf "$work/inplace"
done
echo "2. in-place rewriter ($rewrites rewrites per run): sections kept per run: ${kept_all[*]}"

# --- 3. adder through temp+rename ---
mkdir "$work/adder"
file="$work/adder/tarnel_fb.ini"
python3 -c "import sys; sys.path.insert(0, '$work'); import sections; open('$file', 'wb').write(sections.content())"
rm -f "$work/stop"
"$saver" until "$file" "$work/stop" >"$work/saver.out" &
pid=$!
python3 - "$file" "$adds" <<'EOF'
import os, sys
path, adds = sys.argv[1], int(sys.argv[2])
for i in range(adds):
    data = open(path, "rb").read() + b"[ADD%05d]\r\nk=1\r\n" % i
    with open(path + ".adder", "wb") as f:
        f.write(data)
    os.rename(path + ".adder", path)
EOF
touch "$work/stop"
wait "$pid"
present=$(python3 -c "import sys; sys.path.insert(0, '$work'); import sections; print(sections.count('$file', b'ADD'))")
echo "3. adder: $adds additions, lost $((adds - present)); saver: $(cat "$work/saver.out")"
