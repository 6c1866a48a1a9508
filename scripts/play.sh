#!/usr/bin/env bash
# Builds the game and plays it: in a window when a display is there, else headless; --headless forces the
# headless runner. Other arguments go to the game (academy-window --help, academy --help).
set -euo pipefail
cd "$(dirname "$0")/.."
headless=0
args=()
for a in "$@"; do
  if [ "$a" = "--headless" ]; then headless=1; else args+=("$a"); fi
done
bash scripts/deps.sh
cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
if [ "$headless" -eq 0 ]; then
  if [ -n "${DISPLAY:-}${WAYLAND_DISPLAY:-}" ]; then
    cmake --build build -j"$(nproc)" --target academy-window
    exec ./build/app/academy-window "${args[@]}"
  fi
  echo "play.sh: no display found (DISPLAY and WAYLAND_DISPLAY are empty), running the headless academy instead" >&2
fi
cmake --build build -j"$(nproc)" --target academy
exec ./build/app/academy "${args[@]}"
