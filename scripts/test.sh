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

# A short libFuzzer run of the record reader (clang, in its own build folder); new inputs stay in build-fuzz.
cmake -S . -B build-fuzz -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DACADEMY_FUZZ=ON -DACADEMY_BENCH=OFF >/dev/null
cmake --build build-fuzz -j"$jobs" --target FuzzJson
mkdir -p build-fuzz/corpus/FuzzJson
if ! build-fuzz/fuzz/FuzzJson -max_total_time=20 -max_len=4096 -artifact_prefix=build-fuzz/ \
  build-fuzz/corpus/FuzzJson fuzz/corpus/FuzzJson >build-fuzz/FuzzJson.log 2>&1; then
  tail -n 40 build-fuzz/FuzzJson.log
  echo "FuzzJson failed; the input that broke it is saved as build-fuzz/crash-*" >&2
  exit 1
fi
grep -E '^Done [0-9]+ runs' build-fuzz/FuzzJson.log || true
