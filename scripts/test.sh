#!/usr/bin/env bash
# Installs what is needed, builds and runs every test: once in Release, once with
# AddressSanitizer and UndefinedBehaviorSanitizer (OKNO_SANITIZE).
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install_deps.sh --tests
export QT_QPA_PLATFORM=offscreen
scripts/build.sh build
(cd build && ctest --output-on-failure -j2)
scripts/build.sh build-sanitize -DOKNO_SANITIZE=ON
(cd build-sanitize && ASAN_OPTIONS=detect_leaks=0 ctest --output-on-failure -j2)
