#!/bin/sh
# Configures and builds into build/ (Release with assertions kept by the libraries).
set -e
cd "$(dirname "$0")/.."
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build
