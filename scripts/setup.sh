#!/bin/sh
# Installs every Debian package the build, the content tools and the tests need.
# Safe to run again: apt-get skips what is already there.
set -e
PACKAGES="build-essential cmake ninja-build pkg-config clang-format \
  libsdl2-dev libsdl2-image-dev libsdl2-ttf-dev libsdl2-mixer-dev \
  libbox2d-dev libpugixml-dev libcairo2-dev libfreetype-dev \
  libgtest-dev libgmock-dev libbenchmark-dev \
  fonts-dejavu-core python3 \
  abcmidi fluidsynth timgm6mb-soundfont sox lame vorbis-tools"

missing=""
for p in $PACKAGES; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing="$missing $p"
done
if [ -z "$missing" ]; then
  echo "setup: all packages present"
  exit 0
fi
if [ "$(id -u)" -ne 0 ]; then
  echo "setup: missing packages:$missing"
  echo "setup: run as root: sudo apt-get install -y$missing"
  exit 1
fi
export DEBIAN_FRONTEND=noninteractive
apt-get update
apt-get install -y --no-install-recommends $missing
