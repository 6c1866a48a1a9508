#!/usr/bin/env bash
# Builds everything and runs the tests: the full suite, then the sanitizer suite.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/deps.sh
# The machine may be shared: ACADEMY_JOBS caps the build and test jobs (default all cores).
jobs="${ACADEMY_JOBS:-$(nproc)}"
if ! [[ "$jobs" =~ ^[1-9][0-9]*$ ]]; then
  echo "ACADEMY_JOBS must be a positive whole number, not '$jobs'" >&2
  exit 2
fi

# The three build folders take about 15 GB; say so before a full disk stops a link halfway.
free_kb=$(df -Pk . | awk 'NR == 2 { print $4 }')
if [[ "$free_kb" =~ ^[0-9]+$ ]] && ((free_kb < 16 * 1024 * 1024)); then
  echo "warning: $((free_kb / 1024 / 1024)) GB free here; the builds need about 15 GB" >&2
fi

# A formatting difference fails the run before anything builds.
bash scripts/format.sh --check

cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build -j"$jobs"
ctest --test-dir build -j"$jobs" --output-on-failure

# AddressSanitizer and UBSan over the unit tests (no benchmarks).
cmake -S . -B build-asan -DCMAKE_BUILD_TYPE=Debug -DACADEMY_SANITIZE=ON -DACADEMY_BENCH=OFF >/dev/null
cmake --build build-asan -j"$jobs"
ASAN_OPTIONS=detect_leaks=1 ctest --test-dir build-asan -j"$jobs" --output-on-failure -LE app

# Short libFuzzer runs (clang, in their own build folder): the record reader, the tape against nlohmann's tree, the
# table reader and the save-record reader, each from its seed corpus; new inputs stay in build-fuzz, a crash, hang,
# leak or abort fails the run.
cmake -S . -B build-fuzz -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DACADEMY_FUZZ=ON -DACADEMY_BENCH=OFF >/dev/null
fuzz_targets=(FuzzJson FuzzJsonTape FuzzTables FuzzSaveRecords)
cmake --build build-fuzz -j"$jobs" --target "${fuzz_targets[@]}"
for target in "${fuzz_targets[@]}"; do
  mkdir -p "build-fuzz/corpus/$target"
  if ! ASAN_OPTIONS=detect_leaks=1 "build-fuzz/fuzz/$target" -max_total_time="${FUZZ_SECONDS:-20}" -max_len=4096 \
    -timeout=5 -rss_limit_mb=2048 -artifact_prefix=build-fuzz/ "build-fuzz/corpus/$target" "fuzz/corpus/$target" \
    >"build-fuzz/$target.log" 2>&1; then
    tail -n 40 "build-fuzz/$target.log"
    echo "$target failed; the input that broke it is saved as build-fuzz/crash-*" >&2
    exit 1
  fi
  grep -E '^Done [0-9]+ runs' "build-fuzz/$target.log" || true
done
