# shellcheck shell=bash
# Sourced by the shell tests that start the window: waits for it to be up.
# window_up PID waits up to 10 s until the process PID watches its settings file, which
# the window starts doing once it is built and has read the file. Returns 1 when the
# process ended or the time ran out first.
window_up() {
  local pid=$1
  for _ in $(seq 200); do
    kill -0 "$pid" 2>/dev/null || return 1
    grep -qs '^inotify wd:' /proc/"$pid"/fdinfo/* && return 0
    sleep 0.05
  done
  return 1
}

# until_true SECONDS COMMAND... runs COMMAND every 50 ms until it succeeds (status 0) or
# SECONDS have passed (status 1).
until_true() {
  local tries=$(($1 * 20))
  shift
  for _ in $(seq "$tries"); do
    "$@" && return 0
    sleep 0.05
  done
  return 1
}
