#!/usr/bin/env bash
# Stress of the INI save (not a test): what crashes and other writers do to the settings
# file. Builds benchmarks/ini_stress.cpp against the INI layer of SOURCE (default: this
# tree; give another checkout to compare versions) and runs six scenarios:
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
#   4. editor kills: the editor of SOURCE (its build/editor/okno_tarnel, built when missing)
#      runs under Xvfb on a ~50 MB settings file while xdotool keeps typing a new width and
#      pressing Return (which saves); it is killed (SIGKILL) at a random moment during a
#      save (stopped, and let go on until it holds the file or its temporary file open),
#      EDITOR_KILLS times; every time the file must be whole; reports how many kills came
#      during a save and while writing the new file, the temporary files left behind, and
#      what is left after one more save in the editor. Installs the packages of
#      `scripts/install_deps.sh --screenshots` (Xvfb, xdotool).
#   5. in-place kills: as 1, but the ~50 MB file has a second name (a hard link), so every
#      save writes in place behind a recovery copy, and WIDTH alternates between one and
#      seven digits, so that a cut write shows as a torn file; killed KILLS times at random
#      moments. After each kill, the file is checked as the kill left it and again after
#      one read through the INI layer (which puts a cut file back to a whole version);
#      reports how many kills came during a write in place, torn files at both moments,
#      whether both names still share one file, and the recovery copies and temporary
#      files left after the reads and after one more save.
#   6. reopening rewriter: another process rewrites the file in place REWRITES times, 2 ms
#      apart, each time opening it, truncating it and writing it in 4 KB pieces with a
#      new mark at its end, while the saver saves repeatedly; before each rewrite it
#      reads the file, and a mark other than its last means a save lost that rewrite;
#      RUNS runs; reports the rewrites lost per run (what no lock can stop: a program
#      that ignores the lock and writes in place at the very moment of a save).
# Usage: bash benchmarks/stress_ini.sh [SOURCE]
#   (KILLS=30 RUNS=6 REWRITES=300 ADDS=2000 EDITOR_KILLS=10; SCENARIOS="1 2 3 4 5 6" picks
#   some; OKNO_STRESS_PLAIN_RENAME=1 makes the saver of 1-3, 5 and 6 publish by a plain
#   rename, as on NFS; OKNO_STRESS_SECOND_NAME=1 gives the file of 2 and 6 a second name, so
#   that every save writes in place)
set -euo pipefail
cd "$(dirname "$0")/.."
here=$(pwd)
source_tree=$(cd "${1:-.}" && pwd)
kills=${KILLS:-30}
runs=${RUNS:-6}
rewrites=${REWRITES:-300}
adds=${ADDS:-2000}
editor_kills=${EDITOR_KILLS:-10}
scenarios=" ${SCENARIOS:-1 2 3 4 5 6} "
work=$(mktemp -d /tmp/okno-stress-XXXXXX)
# Processes of scenario 4, stopped on any exit.
editor_pid=""
feeder_pid=""
xvfb_pid=""
cleanup() {
  local pid
  for pid in "$editor_pid" "$feeder_pid" "$xvfb_pid"; do
    [ -z "$pid" ] || { kill -KILL "$pid" && wait "$pid"; } 2>/dev/null || true
  done
  rm -rf "$work"
}
trap cleanup EXIT

# True when scenario $1 is to run.
selected() { [[ $scenarios == *" $1 "* ]]; }

if selected 1 || selected 2 || selected 3 || selected 5 || selected 6; then
  saver="$work/ini_stress"
  # The INI layer's sources: by job in platform/profile and platform/files, or, in older
  # trees, three files in platform/.
  if [ -d "$source_tree/platform/profile" ]; then
    layer=("$source_tree"/platform/profile/*.cpp "$source_tree"/platform/files/*.cpp)
  else
    layer=("$source_tree"/platform/{ini_file,ini_text,atomic_file}.cpp)
  fi
  g++ -std=c++17 -O2 -I"$source_tree" -o "$saver" "$here/benchmarks/ini_stress.cpp" "${layer[@]}" \
    -lz
  echo "INI layer of: $source_tree ($(git -C "$source_tree" rev-parse --short HEAD 2>/dev/null || echo '?'))"
fi

# Temporary files and recovery copies of the save beside FILE: count and total MB.
leftovers() {
  local dir name
  dir=$(dirname "$1")
  name=$(basename "$1")
  find "$dir" -maxdepth 1 \( -name ".$name.tmp-*" -o -name ".$name.okno-recovery" \
    -o -name ".okno-recovery.*" \) \
    -printf '%s\n' | awk '{ n++; s += $1 } END { printf "%d files, %.1f MB", n, s / 1e6 }'
}

# Whole: FILE is the original apart from the five window keys' values.
whole() {
  python3 - "$work/original.ini" "$1" <<'EOF'
import re, sys
a, b = (open(p, "rb").read() for p in sys.argv[1:3])
keys = re.compile(rb"^(WIDTH|HEIGHT|LEFT|TOP|STATE)=-?\d+\r$", re.M)
sys.exit(0 if keys.sub(rb"\1=?\r", a) == keys.sub(rb"\1=?\r", b) else 1)
EOF
}

if selected 1 || selected 4 || selected 5; then
  python3 benchmarks/gen_ini.py "$work/original.ini" 360000
fi

# --- 1. kills during saves of a ~50 MB file ---
if selected 1; then
  mkdir "$work/kill"
  big="$work/kill/tarnel_fb.ini"
  cp "$work/original.ini" "$big"
  torn=0
  for ((i = 0; i < kills; i++)); do
    "$saver" forever "$big" &
    pid=$!
    sleep "$(awk -v r="$RANDOM" 'BEGIN { printf "%.3f", 0.05 + r % 400 / 1000 }')"
    kill -KILL "$pid"
    wait "$pid" 2>/dev/null || true
    whole "$big" || torn=$((torn + 1))
  done
  size=$(stat -c %s "$big")
  echo "1. kills: $kills kills of a saver of a $((size / 1000000)) MB file; torn files: $torn"
  echo "   left behind after the kills:   $(leftovers "$big")"
  "$saver" save "$big" 1 >/dev/null
  echo "   left behind after one more save: $(leftovers "$big")"
  rm -rf "$work/kill"
fi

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
if selected 2; then
  kept_all=()
  for ((run = 0; run < runs; run++)); do
    mkdir "$work/inplace"
    file="$work/inplace/tarnel_fb.ini"
    python3 -c "import sys; sys.path.insert(0, '$work'); import sections; open('$file', 'wb').write(sections.content())"
    [ "${OKNO_STRESS_SECOND_NAME:-}" = 1 ] && ln "$file" "$file.second-name"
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
fi

# --- 3. adder through temp+rename ---
if selected 3; then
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
fi

# --- 6. reopening in-place rewriter ---
if selected 6; then
  lost_all=()
  for ((run = 0; run < runs; run++)); do
    mkdir "$work/reopen"
    file="$work/reopen/tarnel_fb.ini"
    python3 -c "import sys; sys.path.insert(0, '$work'); import sections; open('$file', 'wb').write(sections.content(b'[MARK]\r\nn=0\r\n'))"
    [ "${OKNO_STRESS_SECOND_NAME:-}" = 1 ] && ln "$file" "$file.second-name"
    rm -f "$work/stop"
    "$saver" until "$file" "$work/stop" >"$work/saver.out" &
    pid=$!
    lost=$(python3 - "$file" "$rewrites" "$work" <<'EOF'
import os, re, sys, time
sys.path.insert(0, sys.argv[3])
import sections
path, rewrites = sys.argv[1], int(sys.argv[2])
lost = 0
for k in range(1, rewrites + 1):
    mark = re.search(rb"\[MARK\]\r\nn=(\d+)", open(path, "rb").read())
    if not mark or int(mark.group(1)) != k - 1:
        lost += 1
    data = sections.content(b"[MARK]\r\nn=%d\r\n" % k)
    fd = os.open(path, os.O_WRONLY)
    os.ftruncate(fd, 0)
    for i in range(0, len(data), 4096):
        os.pwrite(fd, data[i:i + 4096], i)
    os.close(fd)
    time.sleep(0.002)
print(lost)
EOF
)
    touch "$work/stop"
    wait "$pid"
    lost_all+=("$lost")
    echo "   run $((run + 1)): rewrites lost $lost of $rewrites; saver: $(cat "$work/saver.out")"
    rm -rf "$work/reopen"
  done
  echo "6. reopening rewriter ($rewrites rewrites per run): rewrites lost per run: ${lost_all[*]}"
fi

# --- 4. kills of the editor during its saves of a ~50 MB file ---
if selected 4; then
  "$here/scripts/install_deps.sh" --screenshots
  editor="$source_tree/build/editor/okno_tarnel"
  if [ ! -x "$editor" ]; then
    (cd "$source_tree" && OKNO_TARGETS=okno_tarnel scripts/build.sh build) >"$work/build.log" 2>&1 ||
      { cat "$work/build.log" >&2; exit 1; }
  fi
  echo "Editor of: $source_tree ($(git -C "$source_tree" rev-parse --short HEAD 2>/dev/null || echo '?'))"
  # shellcheck source=SCRIPTDIR/../scripts/xvfb.sh
  . "$here/scripts/xvfb.sh"
  start_xvfb 1280x1024
  xvfb_pid=$xvfb
  DISPLAY=$xvfb_display
  export DISPLAY
  cfg="$work/cfg"
  folder="$cfg/BRELMOK/Tarnel"
  big="$folder/tarnel_fb.ini"
  mkdir -p "$folder"
  cp "$work/original.ini" "$big"

  # Starts the editor on the settings file and gives its window the focus, which is then
  # in the width field.
  start_editor() {
    local window
    XDG_CONFIG_HOME="$cfg" QT_QPA_PLATFORM=xcb "$editor" >>"$work/editor.log" 2>&1 &
    editor_pid=$!
    window=$(timeout 60 xdotool search --sync --all --onlyvisible --pid "$editor_pid" \
      --name "Okno pakietu Tarnel FB" 2>/dev/null | head -n1 || true)
    if [ -z "$window" ]; then
      echo "The editor's window did not show; its output:" >&2
      cat "$work/editor.log" >&2
      exit 1
    fi
    xdotool windowfocus --sync "$window"
  }
  # Types WIDTH into the width field and presses Return, which saves (Zapisz is the
  # window's default button).
  save_width() {
    local keys=(ctrl+a) i
    for ((i = 0; i < ${#1}; i++)); do keys+=("${1:i:1}"); done
    xdotool key "${keys[@]}" Return
  }
  # Saves over and over, a new width each time, until $work/feed-stop exists.
  feed() {
    local n=0
    while [ ! -e "$work/feed-stop" ]; do
      save_width $((600 + n++ % 1000))
    done
  }
  # The files of the folder the editor holds open, one a line: while it saves, the settings
  # file (reading it) and its temporary file (writing the new content).
  open_files() { find "/proc/$editor_pid/fd" -lname "$folder/*" -printf '%l\n' 2>/dev/null; }
  saving() { [ -n "$(open_files)" ]; }
  writing() { open_files | grep -v -q -x -e "$big" -e "$big (deleted)"; }

  torn=0
  during=0
  writes=0
  for ((i = 0; i < editor_kills; i++)); do
    start_editor
    rm -f "$work/feed-stop"
    feed &
    feeder_pid=$!
    sleep "$(awk -v r="$RANDOM" 'BEGIN { printf "%.3f", 0.3 + r % 2000 / 1000 }')"
    # The kill comes at the first of up to 50 moments, each a little later, at which the
    # editor is saving.
    for ((try = 0; try < 50; try++)); do
      kill -STOP "$editor_pid"
      if saving; then
        during=$((during + 1))
        if writing; then writes=$((writes + 1)); fi
        break
      fi
      kill -CONT "$editor_pid"
      sleep "$(awk -v r="$RANDOM" 'BEGIN { printf "%.3f", r % 100 / 1000 }')"
    done
    kill -KILL "$editor_pid"
    wait "$editor_pid" 2>/dev/null || true
    editor_pid=""
    touch "$work/feed-stop"
    wait "$feeder_pid" 2>/dev/null || true
    feeder_pid=""
    whole "$big" || torn=$((torn + 1))
  done
  size=$(stat -c %s "$big")
  echo "4. editor kills: $editor_kills kills of the editor saving a $((size / 1000000)) MB file," \
    "$during of them during a save ($writes while writing the new file); torn files: $torn"
  echo "   left behind after the kills:   $(leftovers "$big")"
  # One more save, with a width the kills never typed; the editor is closed once the file
  # holds it and the editor holds no file of the folder open.
  start_editor
  save_width 1777
  for _ in $(seq 600); do
    if grep -a -q -m1 '^WIDTH=1777' "$big" && ! saving; then break; fi
    sleep 0.1
  done
  grep -a -q -m1 '^WIDTH=1777' "$big" || echo "   the last save did not happen" >&2
  kill -TERM "$editor_pid"
  wait "$editor_pid" 2>/dev/null || true
  editor_pid=""
  after_save=$(leftovers "$big")
  whole "$big" || after_save="$after_save; the file is torn"
  echo "   left behind after one more save: $after_save"
  kill "$xvfb_pid"
  wait "$xvfb_pid" 2>/dev/null || true
  xvfb_pid=""
fi

# --- 5. kills during saves in place (the file has a second name) ---
if selected 5; then
  mkdir "$work/inplace-kill"
  big="$work/inplace-kill/tarnel_fb.ini"
  cp "$work/original.ini" "$big"
  ln "$big" "$work/inplace-kill/second-name.ini"
  torn_kill=0
  torn_read=0
  cut=0
  for ((i = 0; i < kills; i++)); do
    "$saver" resizing "$big" &
    pid=$!
    sleep "$(awk -v r="$RANDOM" 'BEGIN { printf "%.3f", 0.05 + r % 1500 / 1000 }')"
    kill -KILL "$pid"
    wait "$pid" 2>/dev/null || true
    whole "$big" || torn_kill=$((torn_kill + 1))
    [ -e "$work/inplace-kill/.okno-recovery.$(stat -c %i "$big")" ] && cut=$((cut + 1))
    "$saver" read "$big" >/dev/null
    whole "$big" || torn_read=$((torn_read + 1))
  done
  size=$(stat -c %s "$big")
  links=$(stat -c %h "$big")
  same=no
  [ "$big" -ef "$work/inplace-kill/second-name.ini" ] && same=yes
  echo "5. in-place kills: $kills kills of a saver writing a $((size / 1000000)) MB file in place;" \
    "$cut of them during a write in place (a recovery copy left); torn right after the" \
    "kill: $torn_kill; torn after the next read: $torn_read"
  echo "   links: $links, both names one file: $same"
  echo "   left behind after the kills and reads: $(leftovers "$big")"
  "$saver" save "$big" 1 >/dev/null
  echo "   left behind after one more save: $(leftovers "$big")"
  rm -rf "$work/inplace-kill"
fi
