#!/usr/bin/env bash
# Installs what is needed, builds everything and runs every test: once in Release, then
# the Debian package is built and its contents and metadata checked, then a short run of
# the INI fuzzer (OKNO_FUZZ_SECONDS, default 30; 0 skips it), then every test again with
# AddressSanitizer and UndefinedBehaviorSanitizer (OKNO_SANITIZE).
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install_deps.sh --tests
export QT_QPA_PLATFORM=offscreen
scripts/build.sh build
(cd build && ctest --output-on-failure -j2)
packaging/check_package.sh "$(packaging/package.sh build)"
if [ "${OKNO_FUZZ_SECONDS:-30}" != 0 ]; then
  if ! fuzz/run.sh "${OKNO_FUZZ_SECONDS:-30}" >build/fuzz.log 2>&1; then
    tail -n 60 build/fuzz.log
    exit 1
  fi
  grep -E '^Done' build/fuzz.log
fi
scripts/build.sh build-sanitize -DOKNO_SANITIZE=ON
(cd build-sanitize && ASAN_OPTIONS=detect_leaks=0 ctest --output-on-failure -j2)
