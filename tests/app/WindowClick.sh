#!/usr/bin/env bash
# The academy in a real window under Xvfb, played as a person would: start on a fresh save, screenshot after the
# loading screen, zoom out with the wheel, click the first classroom with a real mouse event, check from a second
# screenshot that the training-room window opened (its panel's pixels, the dimmed backdrop) and that a line says
# so, then close the window as a window manager does and check that the game saved.
# Usage: WindowClick.sh <academy-window> <work folder>; run under xvfb-run.
set -euo pipefail
exe="$1"
work="$2"
here="$(cd "$(dirname "$0")" && pwd)"
mkdir -p "$work"
rm -f "$work"/click.sqlite* "$work"/before.png "$work"/after.png
log="$work/click.log"

fail() {
  echo "FAIL: $*" >&2
  echo "--- the window's output:" >&2
  cat "$log" >&2 || true
  [ -n "${pid:-}" ] && kill "$pid" 2>/dev/null || true
  exit 1
}
# Waits up to $2 seconds for a line matching $1 in the log.
wait_for() {
  for _ in $(seq 1 $(($2 * 10))); do
    grep -qE "$1" "$log" && return 0
    kill -0 "$pid" 2>/dev/null || fail "the window ended before '$1'"
    sleep 0.1
  done
  fail "no line '$1' within $2 s"
}
# Mean colour "r g b" of a w x h box at x,y of a screenshot.
mean() {
  convert "$1" -crop "$4x$5+$2+$3" +repage -resize '1x1!' -format '%[fx:int(255*r)] %[fx:int(255*g)] %[fx:int(255*b)]\n' info:
}

"$exe" --skip-guide --save "$work/click.sqlite" --seed 5 --report-saves --status-every 5 >"$log" 2>&1 &
pid=$!
wait_for '^loaded t=' 60
sleep 1
wid="$(xdotool search --sync --name '^Academy$' | head -n 1)"
[ -n "$wid" ] || fail "no window named Academy"
# Out with the wheel until the whole campus is in view, then a frame to settle.
xdotool mousemove --window "$wid" 640 400
xdotool click --repeat 12 --delay 20 5
sleep 1
import -window root "$work/before.png"

# The first classroom is the one built room drawn in the classroom colour of catalog/looks.json (#3D7BB8); the
# others are locked and dimmed.
# Every fourth pixel each way (sampled, so colours stay exact) is enough to find it.
read -r cx cy n < <(convert "$work/before.png" -sample 25% txt:- | awk -F'[,: ]+' '/#3D7BB8/ {x += $1; y += $2; n++}
  END { if (n) printf "%d %d %d\n", 4 * x / n + 2, 4 * y / n + 2, n; else print "0 0 0" }')
[ "$n" -gt 120 ] || fail "the first classroom is not on the screen ($n sampled pixels of its colour)"
grep -q 'opened=' "$log" && fail "a window was open before the click"
xdotool mousemove --window "$wid" "$cx" "$cy" click 1
wait_for 'opened=TrainingRoomWindow' 10
sleep 1
import -window root "$work/after.png"

# The panel (catalog/looks.json "Panel": #37474F) covers the middle of the screen, where the campus was.
read -r pr pg pb < <(mean "$work/after.png" 760 600 30 30)
read -r br bg bb < <(mean "$work/before.png" 760 600 30 30)
close() { [ $(( ($1 - $2) * ($1 - $2) )) -le 144 ]; }
close "$pr" 55 && close "$pg" 71 && close "$pb" 79 || fail "no panel at the middle: $pr $pg $pb"
close "$br" 55 && close "$bg" 71 && close "$bb" 79 && fail "the panel's colour was there before the click"
# Outside the panel the backdrop dims the campus.
read -r r1 g1 b1 < <(mean "$work/before.png" 100 300 60 60)
read -r r2 g2 b2 < <(mean "$work/after.png" 100 300 60 60)
[ $((r2 + g2 + b2)) -lt $(((r1 + g1 + b1) * 3 / 4)) ] || fail "the campus is not dimmed: $r1 $g1 $b1 -> $r2 $g2 $b2"

python3 "$here/close_window.py" "$wid"
for _ in $(seq 1 100); do kill -0 "$pid" 2>/dev/null || break; sleep 0.1; done
kill -0 "$pid" 2>/dev/null && fail "the window did not close"
wait "$pid" || fail "the window exited with $?"
pid=""
sed -n '/opened=TrainingRoomWindow/,$p' "$log" | grep -qE '^saved n=[0-9]+ ' || fail "no save was written on close"
tail -n 1 "$log" | grep -q 'windows=TrainingRoomWindow' || fail "the last status line does not show the window"
[ -s "$work/click.sqlite" ] || fail "no save file"
echo "clicked the first classroom at $cx,$cy; the training-room window opened; saved on close"
