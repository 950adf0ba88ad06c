#!/usr/bin/env bash
# Installs what is missing, then builds the whole test suite once, with clang,
# AddressSanitizer and UndefinedBehaviorSanitizer, and runs all of it headless
# (Qt's offscreen platform, and the X11 output under Xvfb), leaks checked
# (scripts/sanitize.sh); before that, a short fuzzing run of the language-file
# loader on its seed corpus. Exits non-zero on any failure.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/deps.sh clang libclang-rt-14-dev lld xvfb xauth at-spi2-core python3-pyatspi dbus
if [ -x fuzz/run.sh ]; then
  fuzz/run.sh 20
fi
scripts/sanitize.sh
