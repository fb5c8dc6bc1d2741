#!/usr/bin/env bash
# Installs what building, playing and testing Talmero need on a Debian 12 machine.
set -euo pipefail
packages=(
  build-essential cmake pkg-config git python3
  libsdl2-dev libpng-dev libgtest-dev libgmock-dev libbenchmark-dev
  hershey-fonts-data console-setup-linux
  wamerican wngerman wfrench wspanish witalian wdutch wswedish wportuguese
  xvfb xauth xdotool imagemagick x11-xkb-utils x11-utils xserver-xorg-core xserver-xorg-video-dummy
)
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  sudo=""
  [ "$(id -u)" -eq 0 ] || sudo="sudo"
  $sudo apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi
