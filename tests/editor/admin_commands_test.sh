#!/usr/bin/env bash
# Checks read "every condition holds || fail", where fail ends the script.
# shellcheck disable=SC2015
# Runs the administrator's commands (--get, --set, --defaults, --file) of the real program
# with no display set, and checks for each case the exit status, what it printed on
# stdout and stderr, and the settings file's bytes afterwards: unchanged for every
# failure, holding exactly the requested change otherwise.
# Usage: admin_commands_test.sh PATH-TO-okno_tarnel
# The Polish messages quote with „ and ”.
# shellcheck disable=SC1111
set -uo pipefail
exe=$(realpath "$1")
tmp=$(mktemp -d)
chmod 755 "$tmp"
trap 'chmod -R u+rwX "$tmp"; rm -rf "$tmp"' EXIT
failures=0
fail() {
  echo "FAIL: $*"
  failures=$((failures + 1))
}

# Runs the program with no display variables and the configuration folder $cfg; the
# status goes to $status, the outputs to $out and $err.
cfg=$tmp/cfg
run() {
  env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM XDG_CONFIG_HOME="$cfg" \
    "$exe" "$@" >"$tmp/out" 2>"$tmp/err"
  status=$?
  out=$(cat "$tmp/out")
  err=$(cat "$tmp/err")
}

# Bytes of a file as one comparable word ("missing" when there is none).
bytes() { if [ -e "$1" ]; then od -An -c "$1" | tr -s ' \n' ' '; else echo missing; fi; }

# A companion's file: CRLF line ends, a comment, keys spelled as others write them, a
# key of the same name in another section.
file=$tmp/tarnel_fb.ini
initial=$'; Tarnel FB\r\n[MAINWINDOW]\r\nWIDTH=1500\r\nHEIGHT="1000"\r\nLEFT = -8\r\nTOP=0x10\r\nSTATE=1\r\n[OTHER]\r\nLEFT=9\r\n'
after_move=$'; Tarnel FB\r\n[MAINWINDOW]\r\nWIDTH=1500\r\nHEIGHT="1000"\r\nLEFT = 0\r\nTOP=0\r\nSTATE=0\r\n[OTHER]\r\nLEFT=9\r\n'
after_defaults=$'; Tarnel FB\r\n[MAINWINDOW]\r\nWIDTH=1150\r\nHEIGHT=900\r\nLEFT = 0\r\nTOP=0\r\nSTATE=0\r\n[OTHER]\r\nLEFT=9\r\n'
after_max=$'; Tarnel FB\r\n[MAINWINDOW]\r\nWIDTH=4000\r\nHEIGHT="1000"\r\nLEFT = -2147483648\r\nTOP=0x10\r\nSTATE=2\r\n[OTHER]\r\nLEFT=9\r\n'
bad=$'[MAINWINDOW]\nWIDTH=12.5\nHEIGHT=99999\nLEFT=0x\nTOP=-32000\nSTATE=5\n'
got_initial=$'WIDTH=1500\nHEIGHT=1000\nLEFT=-8\nTOP=16\nSTATE=1'
got_bad=$'WIDTH=1150\nHEIGHT=4000\nLEFT=0\nTOP=-32000\nSTATE=0'

# check NAME START STATUS STDOUT STDERR-PATTERN AFTER ARGS...: writes START into the file
# (or removes it for "missing"), runs the program with ARGS and compares. AFTER "same"
# means the file's bytes as they were. With status 2 nothing is read or written; every
# failure leaves the file as it was.
check() {
  local name=$1 start=$2 want_status=$3 want_out=$4 want_err=$5 after=$6
  shift 6
  rm -f "$file"
  [ "$start" = missing ] || printf '%s' "$start" >"$file"
  [ "$after" = same ] && after=$start
  run "$@"
  [ "$status" = "$want_status" ] || fail "$name: status $status, expected $want_status ($err)"
  [ "$out" = "$want_out" ] || fail "$name: stdout '$out'"
  if [ -z "$want_err" ]; then
    [ -z "$err" ] || fail "$name: stderr '$err'"
  else
    grep -qF -- "$want_err" <<<"$err" || fail "$name: stderr '$err' lacks '$want_err'"
    [ "$(wc -l <"$tmp/err")" = 1 ] || fail "$name: stderr is not one line: '$err'"
    [[ "$err" == okno_tarnel:* ]] || fail "$name: stderr does not start with the name: '$err'"
  fi
  if [ "$after" = missing ]; then
    [ ! -e "$file" ] || fail "$name: the file was created"
  else
    [ "$(bytes "$file")" = "$(printf '%s' "$after" | od -An -c | tr -s ' \n' ' ')" ] ||
      fail "$name: the file holds '$(cat "$file")'"
  fi
  [ ! -e "$cfg" ] || fail "$name: the user's folder was created"
}

f=(--file "$file")
# Good cases: results on stdout, nothing else.
check "get" "$initial" 0 "$got_initial" "" same --get "${f[@]}"
check "get, values shown as the window shows them" "$bad" 0 "$got_bad" "" same "${f[@]}" --get
check "get, missing file" missing 0 $'WIDTH=1150\nHEIGHT=900\nLEFT=0\nTOP=0\nSTATE=0' "" missing \
  --get "${f[@]}"
check "set moves the window home" "$initial" 0 "" "" "$after_move" \
  --set LEFT=0 TOP=0 STATE=0 "${f[@]}"
check "set, any case, words, limits" "$initial" 0 "" "" "$after_max" \
  "--file=$file" --set width=4000 Left=-2147483648 STATE=Maximized
check "set minimized stores normal" $'[MAINWINDOW]\nSTATE=2\n' 0 "" "" $'[MAINWINDOW]\nSTATE=0\n' \
  --set STATE=minimized "${f[@]}"
check "set, missing file is created" missing 0 "" "" $'[MAINWINDOW]\r\nTOP=5\r\n' \
  --set TOP=5 "${f[@]}"
check "defaults" "$initial" 0 "" "" "$after_defaults" --defaults "${f[@]}"
# Bad usage: status 2, a message naming the key and its range, the file untouched.
check "width below range" "$initial" 2 "" "WIDTH przyjmuje: liczba całkowita od 400 do 4000" same \
  --set LEFT=0 WIDTH=399 "${f[@]}"
check "height above range" "$initial" 2 "" "HEIGHT przyjmuje: liczba całkowita od 200 do 4000" \
  same --set HEIGHT=4001 "${f[@]}"
check "not a whole number" "$initial" 2 "" "„12.5”; TOP przyjmuje: liczba całkowita" same \
  --set TOP=12.5 "${f[@]}"
check "beyond 32 bits" "$initial" 2 "" "od -2147483648 do 2147483647" same \
  --set LEFT=2147483648 "${f[@]}"
check "state out of range" "$initial" 2 "" "STATE przyjmuje: 0 (normal), 1 (minimized) lub 2" same \
  --set STATE=3 "${f[@]}"
check "unknown key" "$initial" 2 "" "nieznany klucz „POS”" same --set POS=1 "${f[@]}"
check "missing value" "$initial" 2 "" "brak wartości klucza LEFT" same --set LEFT "${f[@]}"
check "no pairs" "$initial" 2 "" "brak par KLUCZ=WARTOŚĆ po --set" same --set "${f[@]}"
check "key twice" "$initial" 2 "" "klucz TOP podano dwa razy" same --set TOP=1 top=2 "${f[@]}"
check "two commands" "$initial" 2 "" "opcji --get i --defaults nie można użyć razem" same \
  --get --defaults "${f[@]}"
check "stray argument" "$initial" 2 "" "nieoczekiwany argument „LEFT=0” przy --defaults" same \
  --defaults LEFT=0 "${f[@]}"
check "file without a path" "$initial" 2 "" "brak ścieżki pliku po --file" same --get --file
check "bad usage reads nothing" missing 2 "" "WIDTH przyjmuje" missing --set WIDTH=1 "${f[@]}"
# Files that cannot be read or written: status 1, the file and the reason named.
check "folder of the file missing" missing 1 "" "nie można zapisać pliku $tmp/no/t.ini: brak katalogu $tmp/no" \
  missing --set LEFT=0 --file "$tmp/no/t.ini"
[ ! -e "$tmp/no" ] || fail "a missing folder of --file was created"
check "get, folder missing" missing 1 "" "nie można odczytać pliku $tmp/no/t.ini: brak katalogu" \
  missing --get --file "$tmp/no/t.ini"
mkdir "$tmp/dir.ini"
check "a folder instead of a file" "$initial" 1 "" "nie można odczytać pliku $tmp/dir.ini:" same \
  --get --file "$tmp/dir.ini"
check "save onto a folder" "$initial" 1 "" "nie można zapisać pliku $tmp/dir.ini:" same \
  --defaults --file "$tmp/dir.ini"
mkfifo "$tmp/fifo.ini"
for args in --get "--set LEFT=1"; do
  # shellcheck disable=SC2086
  err=$(timeout 10 env -u DISPLAY "$exe" $args --file "$tmp/fifo.ini" 2>&1)
  status=$?
  { [ "$status" = 1 ] && grep -qF "$tmp/fifo.ini: to nie jest zwykły plik" <<<"$err"; } ||
    fail "$args on a FIFO: status $status, '$err'"
done
rm "$tmp/fifo.ini"

# Reasons the system gives, each in Polish: a lock held by another program for the
# whole wait, a socket at the file's name, and the recovery copy's name taken by a file
# of someone else's when the save must write in place (the file has a second name).
holder=""
trap '[ -z "$holder" ] || kill "$holder" 2>/dev/null; chmod -R u+rwX "$tmp"; rm -rf "$tmp"' EXIT
printf '%s' "$initial" >"$file"
(
  exec 9<"$file"
  flock 9
  exec sleep 30
) &
holder=$!
for _ in $(seq 100); do flock -n "$file" true || break; sleep 0.05; done
run --set LEFT=0 "${f[@]}"
[ "$status" = 1 ] && [ "$err" = "okno_tarnel: nie można zapisać pliku $file: plik jest zablokowany przez inny program" ] ||
  fail "a lock held by another program: status $status, '$err'"
kill "$holder"
wait "$holder" 2>/dev/null
holder=""
python3 -c 'import socket, sys; socket.socket(socket.AF_UNIX).bind(sys.argv[1])' "$tmp/sock.ini"
err=$(env -u DISPLAY "$exe" --set LEFT=1 --file "$tmp/sock.ini" 2>&1)
status=$?
[ "$status" = 1 ] && grep -qF "$tmp/sock.ini: to nie jest zwykły plik (gniazdo" <<<"$err" ||
  fail "--set on a socket: status $status, '$err'"
rm "$tmp/sock.ini"
printf '%s' "$initial" >"$file"
ln "$file" "$tmp/second-name.ini"
copy="$tmp/.okno-recovery.$(stat -c %i "$file")"
printf 'not a recovery copy' >"$copy"
run --set LEFT=0 "${f[@]}"
[ "$status" = 1 ] && grep -qF "nie można zapisać pliku $file: nazwa potrzebna przy zapisie jest już zajęta przez inny plik" <<<"$err" ||
  fail "the recovery copy's name taken: status $status, '$err'"
[ "$(bytes "$file")" = "$(printf '%s' "$initial" | od -An -c | tr -s ' \n' ' ')" ] &&
  [ "$(cat "$copy")" = "not a recovery copy" ] ||
  fail "the recovery copy's name taken: a file changed"
rm "$copy" "$tmp/second-name.ini"

# A --set whose values are in the file already writes nothing: same bytes, same inode
# and modification time.
printf '%s' "$initial" >"$file"
touch -d '2001-02-03 04:05:06' "$file"
before=$(stat -c '%i %Y' "$file")
run --set WIDTH=1500 HEIGHT=1000 "${f[@]}"
{ [ "$status" = 0 ] && [ "$(stat -c '%i %Y' "$file")" = "$before" ]; } ||
  fail "an unchanged set touched the file (status $status)"

# A relative --file is taken from the working folder, as given.
{ (cd "$tmp" && env -u DISPLAY XDG_CONFIG_HOME="$cfg" "$exe" --set LEFT=7 --file rel.ini) &&
  [ "$(cat "$tmp/rel.ini")" = $'[MAINWINDOW]\r\nLEFT=7\r' ]; } || fail "relative --file"

# The user's own file: --get finds it without creating anything; --set creates it with
# its folders (mode 0700), as the window does.
run --get
{ [ "$status" = 0 ] && [ ! -e "$cfg" ]; } || fail "--get on the user's file: $status, created: $(ls "$tmp")"
run --set LEFT=-8 STATE=2
own=$cfg/BRELMOK/Tarnel/tarnel_fb.ini
{ [ "$status" = 0 ] && [ "$(cat "$own")" = $'[MAINWINDOW]\r\nLEFT=-8\r\nSTATE=2\r' ]; } ||
  fail "--set on the user's missing file: $status $err"
[ "$(stat -c %a "$cfg/BRELMOK/Tarnel")" = 700 ] || fail "the new folder's mode"
run --get
[ "$out" = $'WIDTH=1150\nHEIGHT=900\nLEFT=-8\nTOP=0\nSTATE=2' ] || fail "--get of the user's file: $out"
rm -rf "$cfg"

# Rights: a read-only file is not replaced, an unreadable one neither read nor replaced
# (as an ordinary user: root may write either; the program runs as nobody then).
as_user=()
if [ "$(id -u)" = 0 ]; then
  as_user=(setpriv --reuid=65534 --regid=65534 --clear-groups)
  chown 65534:65534 "$tmp"
fi
user_run() {
  env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM XDG_CONFIG_HOME="$cfg" \
    "${as_user[@]}" "$exe" "$@" >"$tmp/out" 2>"$tmp/err"
  status=$?
  err=$(cat "$tmp/err")
}
for mode in 444 000; do
  rm -f "$file"
  printf '%s' "$initial" >"$file"
  [ "$(id -u)" = 0 ] && chown 65534:65534 "$file"
  chmod "$mode" "$file"
  user_run --set LEFT=0 "${f[@]}"
  { [ "$status" = 1 ] && grep -qF "nie można zapisać pliku $file: brak uprawnień" <<<"$err"; } ||
    fail "--set on a file of mode $mode: status $status, '$err'"
  [ "$(bytes "$file")" = "$(printf '%s' "$initial" | od -An -c | tr -s ' \n' ' ')" ] ||
    fail "the file of mode $mode changed"
done
user_run --get "${f[@]}"
{ [ "$status" = 1 ] && grep -qF "nie można odczytać pliku $file: brak uprawnień" <<<"$err"; } ||
  fail "--get on an unreadable file: status $status, '$err'"
# A read-only skeleton file that holds the values already: nothing to write, so success.
chmod 444 "$file"
touch -d '2001-02-03 04:05:06' "$file"
before=$(stat -c %Y "$file")
user_run --set LEFT=-8 WIDTH=1500 "${f[@]}"
[ "$status" = 0 ] && [ -z "$err" ] && [ "$(stat -c %Y "$file")" = "$before" ] ||
  fail "an unchanged --set on a read-only file: status $status, '$err'"
chmod 644 "$file"
left=$(find "$tmp" -mindepth 1 -maxdepth 1 -not -name tarnel_fb.ini -not -name dir.ini \
  -not -name out -not -name err -not -name rel.ini)
[ -z "$left" ] || fail "files left behind: $left"

# Two commands at once take turns: parallel --set of different keys both land, every
# round, and the rest of the file stays.
printf '%s' "$initial" >"$file"
[ "$(id -u)" = 0 ] && chown 0:0 "$file" "$tmp"
for round in $(seq 20); do
  "$exe" --set "LEFT=$round" "${f[@]}" &
  a=$!
  "$exe" --set TOP=$((-round)) "${f[@]}" &
  b=$!
  "$exe" --set WIDTH=$((1000 + round)) "${f[@]}"
  wait $a || fail "round $round: --set LEFT failed"
  wait $b || fail "round $round: --set TOP failed"
  want=$'; Tarnel FB\r\n[MAINWINDOW]\r\nWIDTH='$((1000 + round))$'\r\nHEIGHT="1000"\r\nLEFT = '$round$'\r\nTOP='$((-round))$'\r\nSTATE=1\r\n[OTHER]\r\nLEFT=9\r\n'
  [ "$(bytes "$file")" = "$(printf '%s' "$want" | od -An -c | tr -s ' \n' ' ')" ] ||
    fail "round $round: $(cat -A "$file")"
done

[ "$failures" = 0 ] && echo "all administrator command checks passed"
exit "$failures"
