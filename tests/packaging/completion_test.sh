#!/usr/bin/env bash
# Checks the bash completion of okno_tarnel: loads the completion file given and asks it
# what it offers for a table of command lines, as bash would, with '=' splitting words
# or not. Usage: completion_test.sh PATH-TO-COMPLETION-FILE
set -uo pipefail
# shellcheck source=/dev/null
source "$1" || exit 1
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
touch "$tmp/tarnel_fb.ini" "$tmp/other.ini"
mkdir "$tmp/prefix"
failures=0

# offers EXPECTED WORD...: completes the last word of the command line WORD... and
# compares the offers, sorted and joined by spaces, with EXPECTED.
offers() {
  local expected=$1
  shift
  COMP_WORDS=("$@")
  COMP_CWORD=$(($# - 1))
  COMPREPLY=()
  _okno_tarnel
  local got
  got=$(printf '%s\n' "${COMPREPLY[@]}" | sort | xargs)
  [ "$got" = "$expected" ] || {
    echo "FAIL: '$*' offers '$got', expected '$expected'"
    failures=$((failures + 1))
  }
}

offers "--set" okno_tarnel --se
offers "--defaults --file --get --help --set --version --where --wine-prefix" okno_tarnel -
offers "HEIGHT= LEFT= STATE= TOP= WIDTH=" okno_tarnel --set ""
offers "STATE=" okno_tarnel --set LEFT=0 st
offers "STATE=maximized STATE=minimized" okno_tarnel --set STATE=m
offers "state=normal" okno_tarnel --set state=n
offers "maximized" okno_tarnel --set STATE = max
offers "0 1 2 maximized minimized normal" okno_tarnel --set STATE =
offers "WIDTH=1150" okno_tarnel --set WIDTH=
offers "$tmp/other.ini $tmp/prefix $tmp/tarnel_fb.ini" okno_tarnel --get --file "$tmp/"
offers "$tmp/prefix" okno_tarnel --where --wine-prefix "$tmp/"
offers "" okno_tarnel --get ""
offers "" okno_tarnel --set LEFT=0 --file "$tmp/tarnel_fb.ini" ""
offers "offscreen" okno_tarnel -platform off
[ "$(complete -p okno_tarnel)" = "complete -F _okno_tarnel okno_tarnel" ] || {
  echo "FAIL: not registered for okno_tarnel"
  failures=$((failures + 1))
}

[ "$failures" = 0 ] && echo "completion checks passed"
exit "$failures"
