#!/bin/sh
# Set up, build and run every test headless.
set -e
cd "$(dirname "$0")/.."
sh scripts/setup.sh
sh scripts/build.sh
export SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy SDL_RENDER_DRIVER=software
cd build && ctest --output-on-failure -j"$(nproc)"
