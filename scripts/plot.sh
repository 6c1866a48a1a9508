#!/usr/bin/env bash
# Draws a pacing file (academy --pacing FILE) as FILE.png: gold held, gold earned per minute and the full-seat
# income per minute over simulated hours, with the rooms built on a second axis. Installs gnuplot when missing.
set -euo pipefail
if [ $# -ne 1 ] || [ ! -f "$1" ]; then
  echo "usage: scripts/plot.sh PACING.csv (written by academy --pacing)" >&2
  exit 2
fi
if ! command -v gnuplot >/dev/null; then
  sudo=""
  [ "$(id -u)" -eq 0 ] || sudo="sudo"
  $sudo apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq gnuplot-nox
fi
in="$1"
out="${in%.csv}.png"
gnuplot <<GNUPLOT
set datafile separator ","
set terminal pngcairo size 1280,720 noenhanced
set output "$out"
set title "$(basename "$in")"
set xlabel "simulated hours"
set ylabel "gold"
set logscale y
set y2label "rooms built"
set y2tics
set ytics nomirror
set key left top
set grid
plot "$in" every ::1 using (\$1/3600):(\$5 > 0 ? \$5 : 1/0) with lines lw 2 title "earned per minute", \
     "" every ::1 using (\$1/3600):(\$6 > 0 ? \$6 : 1/0) with lines title "income per minute (full seats)", \
     "" every ::1 using (\$1/3600):(\$2 > 0 ? \$2 : 1/0) with lines title "gold held", \
     "" every ::1 using (\$1/3600):8 axes x1y2 with steps lw 2 title "rooms built"
GNUPLOT
echo "$out"
