#!/bin/sh
# Set up, build and start the game in a window.
set -e
cd "$(dirname "$0")/.."
sh scripts/setup.sh
sh scripts/build.sh
exec ./build/app/cairnfall "$@"
