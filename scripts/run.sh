#!/usr/bin/env bash
# Installs what is needed, builds the editor alone in Release and starts it. Arguments
# are passed to the editor (try --help).
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install_deps.sh
OKNO_TARGETS=okno_tarnel scripts/build.sh build
exec build/editor/okno_tarnel "$@"
