#!/usr/bin/env bash
# Builds the Debian package okno-tarnel_<version>_<arch>.deb in the build folder
# (default build/) and prints its path.
# Usage: packaging/package.sh [build-dir]
set -euo pipefail
cd "$(dirname "$0")/.."
dir=${1:-build}
OKNO_TARGETS="okno_tarnel okno_man_pages okno_changelog" scripts/build.sh "$dir" >/dev/null
rm -f "$dir"/okno-tarnel_*.deb
if ! (cd "$dir" && cpack -G DEB >cpack.log 2>&1); then
  cat "$dir/cpack.log" >&2
  exit 1
fi
ls "$PWD/$dir"/okno-tarnel_*.deb
