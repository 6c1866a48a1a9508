#!/usr/bin/env bash
# Installs the Debian packages the build needs, only those missing.
set -euo pipefail
pkgs=(cmake g++ make clang clang-format lld libgtest-dev libgmock-dev googletest libbenchmark-dev nlohmann-json3-dev libsqlite3-dev
  # The window: SDL2 and its text rendering, a Latin font and one with CJK glyphs.
  libsdl2-dev libsdl2-ttf-dev fonts-dejavu-core fonts-wqy-microhei
  # The window's test: a virtual display, a real mouse, screenshots and a window-manager close.
  xvfb xdotool imagemagick python3)
missing=()
for p in "${pkgs[@]}"; do
  dpkg -s "$p" >/dev/null 2>&1 || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  sudo=""
  [ "$(id -u)" -eq 0 ] || sudo="sudo"
  $sudo apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq "${missing[@]}"
fi
