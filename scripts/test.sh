#!/usr/bin/env bash
# Installs what is missing, builds and runs the whole test suite headless
# (Qt's offscreen platform), then a short fuzzing run of the language-file
# loader on its seed corpus, then the whole suite again built with
# AddressSanitizer and UndefinedBehaviorSanitizer, leaks checked
# (scripts/sanitize.sh). Exits non-zero on any failure.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/deps.sh clang libclang-rt-14-dev lld
export QT_QPA_PLATFORM=offscreen
cmake -S . -B build-tests -G Ninja -DCMAKE_BUILD_TYPE=Release -DKLARION_TESTS=ON
cmake --build build-tests
ctest --test-dir build-tests --output-on-failure -j2
if [ -x fuzz/run.sh ]; then
  fuzz/run.sh 20
fi
scripts/sanitize.sh
