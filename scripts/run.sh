#!/usr/bin/env bash
# Installs what is missing, builds in Release and launches the program.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/deps.sh
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=Release -DKLARION_TESTS=OFF
cmake --build build --target klarion klarion-render
exec build/bin/klarion
