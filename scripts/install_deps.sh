#!/usr/bin/env bash
# Installs the Debian 12 packages needed to build, run and test okno_tarnel.
# Skips apt entirely when everything is already there, so re-running is quick.
set -euo pipefail
packages=(
  build-essential cmake pkg-config
  qt6-base-dev qt6-base-dev-tools libgl-dev
  libgtest-dev libgmock-dev
  fonts-dejavu-core fonts-liberation2
)
if [ "${1:-}" = "--tests" ]; then
  packages+=(clang libclang-rt-14-dev)
fi
if [ "${1:-}" = "--bench" ]; then
  packages+=(libsimpleini-dev time xvfb xauth)
fi
if [ "${1:-}" = "--screenshots" ]; then
  packages+=(xvfb x11-xserver-utils xdotool imagemagick)
fi
if [ "${1:-}" = "--atspi" ]; then
  packages+=(xvfb dbus dbus-x11 at-spi2-core python3-pyatspi)
fi
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0
SUDO=""
[ "$(id -u)" -eq 0 ] || SUDO="sudo"
export DEBIAN_FRONTEND=noninteractive
$SUDO apt-get update -qq
$SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}"
