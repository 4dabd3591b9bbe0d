#!/bin/sh
# Set up, build and run every test headless, twice: the normal build in
# build/, then a build with the address, undefined-behaviour and leak
# sanitizers in build-san/, where any sanitizer report fails (also one from
# the content tools the build runs). Programs of a sanitizer build carry
# these options as their defaults (cmake/SanitizerDefaults.cpp); they are
# spelled out here so that no caller's environment can weaken them.
set -e
cd "$(dirname "$0")/.."
sh scripts/setup.sh
sh scripts/build.sh
export SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy SDL_RENDER_DRIVER=software
(cd build && ctest --output-on-failure -j"$(nproc)")

export ASAN_OPTIONS=detect_leaks=1
export UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1
cmake -S . -B build-san -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCF_SANITIZE=ON >/dev/null
cmake --build build-san
(cd build-san && ctest --output-on-failure -j"$(nproc)")
