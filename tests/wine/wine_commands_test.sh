#!/usr/bin/env bash
# The program's messages quote with the Polish quotation marks.
# shellcheck disable=SC1111
# Runs the commands on small Wine prefixes written here (no Wine needed): which file they
# edit with WINEPREFIX, --wine-prefix and --file, the refusal when several files exist,
# --where, prefixes that cannot serve, and the folders made in a prefix of another user.
# Usage: wine_commands_test.sh PATH-TO-okno_tarnel
set -uo pipefail
exe=$(realpath "$1")
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
chmod 755 "$tmp"
failures=0
fail() {
  echo "FAIL: $*"
  failures=$((failures + 1))
}
home=$tmp/home
native=$home/.config/BRELMOK/Tarnel/tarnel_fb.ini
# Runs the program as a user with home $home and no display, prefix or data variables.
run() {
  env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM -u WINEPREFIX -u XDG_CONFIG_HOME \
    -u XDG_DATA_HOME HOME="$home" "$@"
}
# Writes a prefix in $1 whose registry puts AppData at C:\users\ola\$2.
prefix() {
  mkdir -p "$1/dosdevices" "$1/drive_c/users/ola"
  ln -s ../drive_c "$1/dosdevices/c:"
  printf '%s\n' 'WINE REGISTRY Version 2' '' \
    '[Software\\Microsoft\\Windows\\CurrentVersion\\Explorer\\Shell Folders] 1' \
    "\"AppData\"=\"C:\\\\users\\\\ola\\\\$2\"" >"$1/user.reg"
}
ini() { mkdir -p "$(dirname "$1")" && printf '[MAINWINDOW]\r\nWIDTH=%s\r\n' "$2" >"$1"; }
sums() { find "$tmp" -type f -print0 | sort -z | xargs -0 md5sum; }

# No prefix anywhere: the native file, and --where names every place searched.
mkdir -p "$home"
out=$(run "$exe" --where) || fail "--where: status"
for place in "$native" "$home/.wine" "$home/.local/share/wineprefixes/*" \
  "$home/.local/share/bottles/bottles/*" \
  "$home/.var/app/com.usebottles.bottles/data/bottles/bottles/*" \
  "$home/.PlayOnLinux/wineprefix/*"; do
  grep -qF "  $place" <<<"$out" || fail "--where does not name $place: $out"
done
grep -qF "Plik: $native" <<<"$out" || fail "--where without files: $out"

# One prefix in ~/.wine whose AppData is where no guess would look, with the file.
prefix "$home/.wine" "Dane aplikacji"
wineini="$home/.wine/drive_c/users/ola/Dane aplikacji/BRELMOK/Tarnel/tarnel_fb.ini"
ini "$wineini" 1150
run "$exe" --set WIDTH=1300 || fail "--set with one file in ~/.wine"
grep -q "WIDTH=1300" "$wineini" || fail "--set did not write $wineini"
[ ! -e "$native" ] || fail "--set wrote the native file"
out=$(run "$exe" --where)
grep -qF "Plik: $wineini" <<<"$out" || fail "--where, one file: $out"

# Two files: the commands refuse by name with status 2 and write nothing.
ini "$native" 1000
before=$(sums)
for args in "--get" "--set WIDTH=500" "--defaults"; do
  # shellcheck disable=SC2086
  err=$(run "$exe" $args 2>&1 >/dev/null)
  status=$?
  [ "$status" = 2 ] || fail "$args with two files: status $status"
  for part in "$native (poza Wine" "$wineini (prefiks Wine $home/.wine" "--file PLIK" \
    "--wine-prefix KATALOG"; do
    grep -qF -- "$part" <<<"$err" || fail "$args with two files does not say: $part: $err"
  done
done
[ "$(sums)" = "$before" ] || fail "the refused commands changed a file"
out=$(run "$exe" --where) || fail "--where with two files: status"
grep -q "^Plik: nie wybrano" <<<"$out" || fail "--where with two files: $out"
grep -qF "$native (poza Wine" <<<"$out" || fail "--where lists no native file: $out"

# A prefix named by the variable, and by the option, which wins; --file wins over both.
prefix "$tmp/named" "Roaming"
named="$tmp/named/drive_c/users/ola/Roaming/BRELMOK/Tarnel/tarnel_fb.ini"
prefix "$tmp/other" "Roaming"
other="$tmp/other/drive_c/users/ola/Roaming/BRELMOK/Tarnel/tarnel_fb.ini"
run WINEPREFIX="$tmp/named" "$exe" --set LEFT=7 || fail "--set with WINEPREFIX"
grep -q "LEFT=7" "$named" || fail "WINEPREFIX: the folders and file were not made in the prefix"
run WINEPREFIX="$tmp/named" "$exe" --wine-prefix "$tmp/other" --set LEFT=8 ||
  fail "--set with --wine-prefix"
grep -q "LEFT=8" "$other" || fail "--wine-prefix did not win over WINEPREFIX"
grep -q "LEFT=7" "$named" || fail "--wine-prefix: WINEPREFIX's file changed"
run WINEPREFIX="$tmp/named" "$exe" --wine-prefix="$tmp/other" --file "$tmp/own.ini" --set LEFT=9 ||
  fail "--set with --file"
grep -q "LEFT=9" "$tmp/own.ini" || fail "--file did not win"
out=$(cd "$tmp" && run "$exe" --where --wine-prefix other)
grep -qF "Plik: $other" <<<"$out" || fail "--where with a relative --wine-prefix: $out"

# Prefixes that cannot serve: one line naming what was wrong, status 1, nothing written.
mkdir -p "$tmp/empty"
prefix "$tmp/broken" "Roaming"
printf 'garbage\n' >"$tmp/broken/user.reg"
prefix "$tmp/nodrive" "Roaming"
rm "$tmp/nodrive/dosdevices/c:"
before=$(sums)
while IFS='|' read -r how folder part; do
  for args in "--set WIDTH=500" "--get" "--where"; do
    if [ "$how" = variable ]; then
      # shellcheck disable=SC2086
      err=$(run WINEPREFIX="$folder" "$exe" $args 2>&1 >/dev/null)
    else
      # shellcheck disable=SC2086
      err=$(run "$exe" $args --wine-prefix "$folder" 2>&1 >/dev/null)
    fi
    status=$?
    [ "$status" = 1 ] || fail "$how $folder $args: status $status"
    [ "$(wc -l <<<"$err")" = 1 ] || fail "$how $folder $args: not one line: $err"
    grep -qF -- "$part" <<<"$err" || fail "$how $folder $args: $err"
  done
done <<EOF_CASES
option|$tmp/missing|„$tmp/missing” nie jest prefiksem Wine
option|$tmp/empty|„$tmp/empty” nie jest prefiksem Wine: brak pliku user.reg
variable|$tmp/broken|rejestr Wine $tmp/broken/user.reg jest uszkodzony (wiersz 1
option|$tmp/nodrive|nie ma dysku C: (brak dowiązania $tmp/nodrive/dosdevices/c:)
variable|relative|WINEPREFIX=relative nie jest ścieżką bezwzględną
EOF_CASES
[ "$(sums)" = "$before" ] || fail "a prefix that cannot serve: a file changed"
[ ! -e "$tmp/missing" ] || fail "a missing prefix was created"

# Root working in another user's prefix: the folders and the file it makes are that
# user's.
if [ "$(id -u)" = 0 ] && id nobody >/dev/null 2>&1; then
  prefix "$tmp/theirs" "AppData/Roaming"
  chown -R nobody: "$tmp/theirs"
  run "$exe" --wine-prefix "$tmp/theirs" --set TOP=3 || fail "root's --set in another's prefix"
  for made in AppData AppData/Roaming AppData/Roaming/BRELMOK AppData/Roaming/BRELMOK/Tarnel \
    AppData/Roaming/BRELMOK/Tarnel/tarnel_fb.ini; do
    owner=$(stat -c %U "$tmp/theirs/drive_c/users/ola/$made")
    [ "$owner" = nobody ] || fail "root made $made owned by $owner"
  done
  # Their links are followed only to what is theirs: not to root's folder, neither as the
  # drive nor on the way to AppData; nothing is made there.
  mkdir "$tmp/roots"
  prefix "$tmp/drive" "Roaming"
  ln -sfn "$tmp/roots" "$tmp/drive/dosdevices/c:"
  prefix "$tmp/onway" "AppData/Roaming"
  ln -s "$tmp/roots" "$tmp/onway/drive_c/users/ola/AppData"
  chown -R -h nobody: "$tmp/drive" "$tmp/onway"
  err=$(run "$exe" --wine-prefix "$tmp/drive" --set TOP=3 2>&1)
  [ $? = 1 ] || fail "root followed another user's drive link"
  grep -qF "dowiązanie $tmp/drive/dosdevices/c: należy do innego użytkownika" <<<"$err" ||
    fail "another user's drive link: $err"
  err=$(run "$exe" --wine-prefix "$tmp/onway" --set TOP=3 2>&1)
  [ $? = 1 ] || fail "root followed another user's link to AppData"
  grep -qF "brak uprawnień" <<<"$err" || fail "another user's link to AppData: $err"
  [ -z "$(ls -A "$tmp/roots")" ] || fail "root made $(ls -A "$tmp/roots") through another's link"
fi

if [ "$failures" -gt 0 ]; then
  echo "$failures failure(s)"
  exit 1
fi
echo "all passed"
