# shellcheck shell=bash disable=SC2034
# Sourced by the scripts and tests that need an X server of their own.
#
# start_xvfb WIDTHxHEIGHT [Xvfb options...]: starts Xvfb on a free display (-displayfd
# picks it) with one screen of that size, sets xvfb to its process id and xvfb_display to
# its name (":N"). Returns 1 when it did not start within ten seconds; the caller kills
# $xvfb when done.
start_xvfb() {
  local geometry=$1 where
  shift
  where=$(mktemp -d)
  Xvfb -displayfd 3 -screen 0 "${geometry}x24" -nolisten tcp "$@" 3>"$where/display" \
    >/dev/null 2>&1 &
  xvfb=$!
  for _ in $(seq 100); do [ -s "$where/display" ] && break; sleep 0.1; done
  xvfb_display=":$(head -n1 "$where/display")"
  rm -rf "$where"
  [ "$xvfb_display" != ":" ]
}

# need_tools COMMAND...: ends the script with status 77 (a skipped test) when one of the
# commands is not installed.
need_tools() {
  local tool
  for tool in "$@"; do
    command -v "$tool" >/dev/null || { echo "$tool is not installed"; exit 77; }
  done
}
