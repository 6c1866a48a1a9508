#!/usr/bin/env bash
# Takes the README's screenshots (docs/*.png, 1280x720) of the windowed academy under Xvfb: the all-rooms save
# with 300 soldiers walking, the training-room window opened by a click, and the HUD over a close view. Clicks and
# zooms are real mouse events; the points clicked are where the shipped layout puts those rooms at these zooms.
set -euo pipefail
cd "$(dirname "$0")/.."
if [ -z "${INNER:-}" ]; then
  bash scripts/deps.sh
  cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
  cmake --build build -j"$(nproc)" --target academy-window write_all_rooms_save
  INNER=1 exec xvfb-run -a -s "-screen 0 1280x720x24" bash "$0"
fi
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
./build/tests/app/write_all_rooms_save "$work/save.sqlite" 300
./build/app/academy-window --save "$work/save.sqlite" --seed 7 >"$work/log" 2>&1 &
pid=$!
for _ in $(seq 1 600); do grep -q '^t=' "$work/log" 2>/dev/null && break; sleep 0.1; done
wid="$(xdotool search --sync --name '^Academy$' | head -n 1)"
sleep 10
xdotool mousemove --window "$wid" 640 400 click --repeat 10 --delay 30 5  # out, to the whole west side
sleep 6
import -window root docs/academy.png
xdotool mousemove --window "$wid" 430 300 click 1  # the third classroom
sleep 2
import -window root docs/training-room.png
xdotool mousemove --window "$wid" 475 52 click 1  # the window's close button
sleep 1
xdotool mousemove --window "$wid" 640 360 click --repeat 8 --delay 30 4  # in again
sleep 3
import -window root docs/hud.png
python3 tests/app/close_window.py "$wid"
wait "$pid"
grep -E 'opened=|closed=' "$work/log"
