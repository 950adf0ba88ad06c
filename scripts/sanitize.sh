#!/usr/bin/env bash
# Builds the test suite with AddressSanitizer and UndefinedBehaviorSanitizer
# in its own build tree and runs all of it with leak detection. Any memory
# fault, undefined behaviour or leak fails the run. This is the test command's
# one build (scripts/test.sh runs it).
#
# Built with clang at -O1 with line tables only (RelWithDebInfo with lighter
# flags): about half the compile time of -O2 -g under the sanitizers, and the
# reports still name file and line. Each test program runs all its tests in
# one process (leaks are checked when it exits), which under the sanitizers
# is five times quicker than a process per test; the tests that need a process
# of their own (the layout check starts the program once per language and
# zoom; the command-line, desktop-file and install checks run the programs)
# run through ctest, and the X11 output's tests under Xvfb.
#   usage: scripts/sanitize.sh [BUILD_DIR]   (default build-sanitize)
set -euo pipefail
cd "$(dirname "$0")/.."
BUILD="${1:-build-sanitize}"
scripts/deps.sh clang libclang-rt-14-dev lld xvfb xauth
export QT_QPA_PLATFORM=offscreen

launcher=()
if command -v ccache >/dev/null 2>&1; then launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache); fi
flags="-fsanitize=address,undefined -fno-sanitize-recover=undefined -fno-omit-frame-pointer"
CC=clang CXX=clang++ cmake -S . -B "$BUILD" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DKLARION_TESTS=ON \
  "${launcher[@]}" \
  -DCMAKE_CXX_FLAGS="$flags" \
  -DCMAKE_CXX_FLAGS_RELWITHDEBINFO="-O1 -gline-tables-only -DNDEBUG" \
  -DCMAKE_EXE_LINKER_FLAGS="-fsanitize=address,undefined -fuse-ld=lld"
cmake --build "$BUILD"

# Only third-party leaks are suppressed (see the file).
export ASAN_OPTIONS="detect_leaks=1:halt_on_error=1:abort_on_error=0:detect_stack_use_after_return=1:strict_init_order=1:check_initialization_order=1"
export UBSAN_OPTIONS="halt_on_error=1:print_stacktrace=1"
export LSAN_OPTIONS="suppressions=$PWD/scripts/lsan.supp:print_suppressions=0"
for suite in klarion_core_tests klarion_ui_tests; do
  (cd "$BUILD/tests" && "../bin/$suite" --gtest_brief=1)
done
# The layout check and the command-line, desktop-file and install checks.
ctest --test-dir "$BUILD" --output-on-failure -j2 -R '^klarion_|LayoutCheck'
# The surfaces' own X windows, read back from a real X server.
# A full-HD screen, as in a lecture hall.
(cd "$BUILD/tests" && KLARION_TEST_PLATFORM=xcb xvfb-run -a -s "-screen 0 1920x1080x24" "../bin/klarion_ui_tests" --gtest_brief=1 \
  --gtest_filter='*OnX11*')
