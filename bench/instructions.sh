#!/usr/bin/env bash
# Instructions our code runs for one master-tick rotation with every toy open
# (callgrind, inside IndexWindow::MasterTick), steady state: the count of a
# 60-rotation run minus that of a 10-rotation run, over 50. Each run begins
# with whole redraws as the windows are shown; the difference leaves them out.
# usage: bench/instructions.sh [BUILD_DIR]
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build-bench}
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT
count() {
  QT_QPA_PLATFORM=offscreen valgrind --tool=callgrind --callgrind-out-file="$out/$1" \
    --toggle-collect='*IndexWindow::MasterTick*' "$build/bin/klarion_bench" \
    --benchmark_filter="BM_AllToysMasterTickCycle/iterations:$1\$" >"$out/$1.log" 2>&1
  awk '/^totals:/ {print $2; exit}' "$out/$1"
}
short=$(count 10)
long=$(count 60)
echo "instructions per rotation, steady: $(( (long - short) / 50 ))"
