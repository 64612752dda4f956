#!/usr/bin/env bash
# Installs the Debian 12 packages needed to build and run okno_tarnel; with --tests also
# those the test command needs (clang for the fuzzer, the package tools and checkers, acl
# for the save's access-list tests, an X server, xdotool, wmctrl, dbus-launch and a Wayland
# compositor for the window's scripted tests, the accessibility bus and its Python
# bindings for the screen-reader check, shellcheck for the scripts, Wine and the mingw-w64
# cross compiler for the companion's stand-in),
# with --bench those of the benchmarks, with --screenshots those of the screenshot
# script. Skips apt entirely when everything is already
# there, so re-running is quick. apt's output is kept in a log and shown only when it
# fails.
set -euo pipefail
packages=(
  build-essential cmake ninja-build pkg-config
  qt6-base-dev qt6-base-dev-tools libgl-dev libxcb1-dev
  libgtest-dev libgmock-dev zlib1g-dev
  fonts-dejavu-core fonts-liberation2
)
for option in "$@"; do
  case $option in
    --tests) packages+=(clang libclang-rt-14-dev dpkg-dev file lintian appstream man-db openbox x11-utils
                        desktop-file-utils acl xvfb dbus-x11 x11-xserver-utils xdotool wmctrl weston
                        x11-utils dbus at-spi2-core python3-pyatspi shellcheck
                        qt6-wayland wine wine64 gcc-mingw-w64-x86-64) ;;
    --bench) packages+=(libsimpleini-dev time xvfb xauth xdotool strace) ;;
    --screenshots) packages+=(xvfb x11-xserver-utils x11-utils xdotool imagemagick) ;;
  esac
done
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0
SUDO=""
[ "$(id -u)" -eq 0 ] || SUDO="sudo"
echo "Installing Debian packages: ${missing[*]}"
log=$(mktemp)
trap 'rm -f "$log"' EXIT
if ! { $SUDO apt-get update -qq &&
       $SUDO env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends \
         "${missing[@]}"; } >"$log" 2>&1; then
  cat "$log" >&2
  echo "Installing the packages failed (apt's output above)." >&2
  exit 1
fi
