#!/bin/sh
# Installs every Debian package the build, the content tools and the tests need.
# Safe to run again: apt-get skips what is already there. As a normal user it
# installs nothing and prints the whole line to run with sudo.
# (clang-format, which formats the sources, is a developer's tool that no
# build or test uses: install it yourself if you change code.)
set -e
PACKAGES="build-essential cmake ninja-build pkg-config \
  clang libclang-rt-14-dev \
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
  echo "setup: install them with:"
  echo "  sudo apt-get update && sudo apt-get install -y --no-install-recommends$missing"
  echo "setup: then run this again"
  exit 1
fi
export DEBIAN_FRONTEND=noninteractive
apt-get update
apt-get install -y --no-install-recommends $missing
