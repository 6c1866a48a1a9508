#!/usr/bin/env bash
# Builds the game and runs the headless academy; extra arguments go to the runner.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/deps.sh
cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build -j"$(nproc)" --target academy
exec ./build/app/academy "$@"
