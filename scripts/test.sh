#!/usr/bin/env bash
# Installs what is needed, checks the shell scripts with shellcheck, builds everything and
# runs every test: once in Release with warnings as errors, then the Debian package is
# built and its contents and metadata checked, then a short run of the INI fuzzer
# (OKNO_FUZZ_SECONDS, default 30; 0 skips it), then every test again with
# AddressSanitizer, LeakSanitizer and UndefinedBehaviorSanitizer (OKNO_SANITIZE), built
# with debug information so that their reports name the lines.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install_deps.sh --tests
mapfile -t scripts < <(find scripts packaging tests fuzz benchmarks -name '*.sh'; echo .ci/run)
shellcheck -x "${scripts[@]}"
export QT_QPA_PLATFORM=offscreen
scripts/build.sh build -DCMAKE_COMPILE_WARNING_AS_ERROR=ON
(cd build && ctest --output-on-failure -j2)
packaging/check_package.sh "$(packaging/package.sh build)"
if [ "${OKNO_FUZZ_SECONDS:-30}" != 0 ]; then
  if ! fuzz/run.sh "${OKNO_FUZZ_SECONDS:-30}" >build/fuzz.log 2>&1; then
    tail -n 60 build/fuzz.log
    exit 1
  fi
  grep -E '^Done' build/fuzz.log
fi
# -O1, as the sanitizers advise, and line tables only (-g1): all their reports need to
# name the lines, at two thirds of the compile time of -O2 -g.
scripts/build.sh build-sanitize -DOKNO_SANITIZE=ON -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DCMAKE_CXX_FLAGS_RELWITHDEBINFO="-O1 -g1 -DNDEBUG" -DCMAKE_COMPILE_WARNING_AS_ERROR=ON
suppressions=$PWD/tests/lsan.supp
(cd build-sanitize && LSAN_OPTIONS="suppressions=$suppressions" ctest --output-on-failure -j2)
