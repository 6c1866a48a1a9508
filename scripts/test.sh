#!/usr/bin/env bash
# Builds everything and runs the tests: the full suite, then the sanitizer suite.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/deps.sh
jobs="$(nproc)"

cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build -j"$jobs"
ctest --test-dir build -j"$jobs" --output-on-failure

# AddressSanitizer and UBSan over the unit tests (no benchmarks).
cmake -S . -B build-asan -DCMAKE_BUILD_TYPE=Debug -DACADEMY_SANITIZE=ON -DACADEMY_BENCH=OFF >/dev/null
cmake --build build-asan -j"$jobs"
ASAN_OPTIONS=detect_leaks=1 ctest --test-dir build-asan -j"$jobs" --output-on-failure -LE app
