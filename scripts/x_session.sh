# shellcheck shell=bash disable=SC2034
# Sourced by the scripts and tests that run the program on an X server of their own.
# Makes a temporary folder ($tmp) and sets the exit trap that stops, kills and reaps in
# this order the program ($app), other programs ($others), the window manager ($wm) and
# the X server ($xvfb), then removes $tmp. A script with more to undo defines
# cleanup_more, which the trap runs first. Also gives fail and wait_for. The X server
# itself is started by start_xvfb, of xvfb.sh.

tmp=$(mktemp -d)
app=""
others=()
wm=""
xvfb=""

# Kills process $1 and reaps it when it is a child of this shell; nothing for "".
stop_process() {
  [ -z "$1" ] || { kill "$1" 2>/dev/null || true; wait "$1" 2>/dev/null || true; }
}

# Stops the program and forgets it.
stop_app() {
  stop_process "$app"
  app=""
}

x_session_cleanup() {
  if declare -F cleanup_more >/dev/null; then cleanup_more; fi
  stop_app
  local p
  for p in "${others[@]}" "$wm" "$xvfb"; do stop_process "$p"; done
  rm -rf "$tmp"
}
trap x_session_cleanup EXIT

# Says why a test failed, with what the program printed when it was started with its
# output going to $tmp/app.log, and ends the script.
fail() {
  echo "FAIL: $*" >&2
  [ ! -s "$tmp/app.log" ] || sed 's/^/  program: /' "$tmp/app.log" >&2
  exit 1
}

# Waits up to 10 s (or $wait_tenths tenths of a second) for a command to succeed.
wait_for() {
  local _
  for _ in $(seq "${wait_tenths:-100}"); do "$@" >/dev/null 2>&1 && return 0; sleep 0.1; done
  return 1
}
