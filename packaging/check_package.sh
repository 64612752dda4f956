#!/usr/bin/env bash
# Checks a built okno-tarnel package: its contents list against the expected one, its
# control fields, lintian (no errors or warnings), the desktop entry and AppStream
# metadata it carries (desktop-file-validate, appstreamcli validate --no-net), its man
# pages (no warnings; the administrator's commands and exit statuses described) and its
# bash completion (tests/packaging/completion_test.sh on the installed file).
# Usage: packaging/check_package.sh PATH-TO.deb
set -euo pipefail
deb=$1
id=pl.brelmok.okno_tarnel
failures=0
fail() {
  echo "FAIL: $*"
  failures=$((failures + 1))
}

expected=$(
  echo ./usr/bin/okno_tarnel
  echo ./usr/share/applications/$id.desktop
  echo ./usr/share/bash-completion/completions/okno_tarnel
  echo ./usr/share/doc/okno-tarnel/changelog.gz
  echo ./usr/share/doc/okno-tarnel/copyright
  for size in 16 24 32 48 64 128 256; do
    echo ./usr/share/icons/hicolor/${size}x$size/apps/$id.png
  done
  echo ./usr/share/icons/hicolor/scalable/apps/$id.svg
  echo ./usr/share/man/man1/okno_tarnel.1.gz
  echo ./usr/share/man/pl/man1/okno_tarnel.1.gz
  echo ./usr/share/metainfo/$id.metainfo.xml
)
actual=$(dpkg-deb --fsys-tarfile "$deb" | tar -t | grep -v '/$' | sort)
if [ "$actual" != "$(sort <<<"$expected")" ]; then
  fail "contents differ from the expected list:"
  diff <(sort <<<"$expected") <(echo "$actual") || true
fi
# Every file is root's, every folder and the program are 0755, other files 0644.
bad_modes=$(dpkg-deb -c "$deb" | awk '
  $2 != "root/root" { print; next }
  /\/$/ { if ($1 != "drwxr-xr-x") print; next }
  /usr\/bin\// && $1 != "-rwxr-xr-x" { print; next }
  !/usr\/bin\// && $1 != "-rw-r--r--" { print }')
[ -z "$bad_modes" ] || fail "owners or modes: $bad_modes"

field() { dpkg-deb -f "$deb" "$1"; }
[ "$(field Package)" = okno-tarnel ] || fail "Package: $(field Package)"
[ "$(field Recommends)" = qt6-wayland ] || fail "Recommends: $(field Recommends)"
[ "$(field Suggests)" = wine ] || fail "Suggests: $(field Suggests)"
grep -q 'libqt6widgets6' <<<"$(field Depends)" || fail "Depends lacks Qt Widgets: $(field Depends)"

tags=$(lintian --no-tag-display-limit "$deb" 2>&1 | grep -E '^[EW]: ' || true)
[ -z "$tags" ] || fail "lintian: $tags"

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
dpkg-deb -x "$deb" "$work"
# The version of the package is the one the program prints.
[ "$("$work/usr/bin/okno_tarnel" --version)" = "okno_tarnel $(field Version)" ] ||
  fail "Version: $(field Version); the program prints: $("$work/usr/bin/okno_tarnel" --version)"
desktop-file-validate "$work/usr/share/applications/$id.desktop" || fail "desktop-file-validate"
appstreamcli validate --no-net --pedantic "$work/usr/share/metainfo/$id.metainfo.xml" >/dev/null ||
  fail "appstreamcli validate: $(appstreamcli validate --no-net "$work/usr/share/metainfo/$id.metainfo.xml")"
for page in "$work/usr/share/man/man1/okno_tarnel.1.gz" "$work/usr/share/man/pl/man1/okno_tarnel.1.gz"; do
  warnings=$(LC_ALL=C.UTF-8 MANWIDTH=80 man --warnings -l "$page" 2>&1 >/dev/null || true)
  [ -z "$warnings" ] || fail "man page $page: $warnings"
  text=$(LC_ALL=C.UTF-8 MANWIDTH=80 man -l "$page" 2>/dev/null)
  for part in "--get" "--set" "--defaults" "--file" "sudo -u" "okno_tarnel --set LEFT=0 TOP=0 STATE=0"; do
    grep -qF -- "$part" <<<"$text" || fail "man page $page does not mention $part"
  done
  for status in 0 1 2; do
    grep -qE "^ {7}$status {6}" <<<"$text" || fail "man page $page: no exit status $status"
  done
done
bash "$(dirname "$0")/../tests/packaging/completion_test.sh" \
  "$work/usr/share/bash-completion/completions/okno_tarnel" >/dev/null ||
  fail "bash completion: $(bash "$(dirname "$0")/../tests/packaging/completion_test.sh" \
    "$work/usr/share/bash-completion/completions/okno_tarnel")"

[ "$failures" = 0 ] && echo "package checks passed: $(basename "$deb")"
exit "$failures"
