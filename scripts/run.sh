#!/usr/bin/env bash
# Installs what is needed, builds in Release and starts the editor.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install_deps.sh
scripts/build.sh build
exec build/editor/okno_tarnel "$@"
