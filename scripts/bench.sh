#!/usr/bin/env bash
# Builds and runs the benchmarks (Release, offscreen).
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/deps.sh
export QT_QPA_PLATFORM=offscreen
cmake -S . -B build-bench -G Ninja -DCMAKE_BUILD_TYPE=Release -DKLARION_TESTS=OFF -DKLARION_BENCH=ON
cmake --build build-bench --target klarion_bench
build-bench/bin/klarion_bench --benchmark_repetitions=5 --benchmark_report_aggregates_only=true "$@"
