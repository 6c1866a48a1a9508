#!/usr/bin/env bash
# Formats the C++ sources with the tree's .clang-format; --check only lists the files that differ and fails.
set -euo pipefail
cd "$(dirname "$0")/.."
mapfile -t files < <(git ls-files -- 'src/*.h' 'src/*.cpp' 'app/*.h' 'app/*.cpp' 'tests/*.h' 'tests/*.cpp' \
  'bench/*.h' 'bench/*.cpp' 'fuzz/*.h' 'fuzz/*.cpp')
if [ "${1:-}" = "--check" ]; then
  status=0
  for f in "${files[@]}"; do
    if ! clang-format --style=file "$f" | cmp -s - "$f"; then
      echo "not formatted: $f" >&2
      status=1
    fi
  done
  [ $status -eq 0 ] || echo "run: bash scripts/format.sh" >&2
  exit $status
fi
clang-format --style=file -i "${files[@]}"
