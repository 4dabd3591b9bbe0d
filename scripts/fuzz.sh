#!/bin/sh
# Runs one fuzz target (fuzz/fuzz_NAME.cpp) under libFuzzer for SECONDS:
#
#   sh scripts/fuzz.sh NAME SECONDS [libFuzzer flags]
#   sh scripts/fuzz.sh all SECONDS        each target in turn, SECONDS each
#
# NAME is one of: plist input_script sheet level_save settings_save scene
# replay_file.
# The targets are built with clang, coverage and the address and
# undefined-behaviour sanitizers in build-fuzz/ (the normal build is left
# alone) and seeded from the real built content of build/ (its documents,
# sheets and the saves a won level leaves) and from the regression inputs in
# tests/fixtures/fuzz/NAME/. Any crash, sanitizer report, leak or time-out
# stops the run with a non-zero status; the input is left in
# build-fuzz/findings/NAME/: fix the fault, then add the input to
# tests/fixtures/fuzz/NAME/, where ctest replays it in every build.
set -e
cd "$(dirname "$0")/.."
targets="plist input_script sheet level_save settings_save scene replay_file"
if [ $# -lt 2 ]; then
  echo "usage: sh scripts/fuzz.sh NAME|all SECONDS [libFuzzer flags]" >&2
  echo "targets: $targets" >&2
  exit 2
fi
name=$1 seconds=$2
shift 2
case "$seconds" in
  ''|*[!0-9]*) echo "fuzz.sh: SECONDS must be a whole number" >&2; exit 2 ;;
esac
if [ "$name" = all ]; then
  failed="" passed=0 count=0
  for t in $targets; do
    if sh scripts/fuzz.sh "$t" "$seconds" "$@"; then passed=$((passed + 1)); else failed="$failed $t"; fi
    count=$((count + 1))
  done
  echo "fuzz: $passed passed, $((count - passed)) failed"
  [ -z "$failed" ] || { echo "fuzz.sh: failed:$failed" >&2; exit 1; }
  exit 0
fi
case " $targets " in
  *" $name "*) ;;
  *) echo "fuzz.sh: no target $name (targets: $targets)" >&2; exit 2 ;;
esac

# The content the seeds come from, and the saves a won level leaves.
if [ ! -f build/resources/Publish/1.lhplist ] || [ ! -x build/app/cairnfall ]; then
  sh scripts/build.sh
fi
mkdir -p build-fuzz
if ! { CC=clang CXX=clang++ cmake -S . -B build-fuzz -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
         -DCF_FUZZ=ON && cmake --build build-fuzz --target "fuzz_$name"; } >build-fuzz/build.log 2>&1; then
  grep -E -A8 'error|FAILED' build-fuzz/build.log | head -n 60 >&2
  echo "fuzz.sh: the fuzz build failed (build-fuzz/build.log)" >&2
  exit 1
fi

seeds=build-fuzz/seeds/$name
rm -rf "$seeds"
mkdir -p "$seeds" "build-fuzz/corpus/$name" "build-fuzz/findings/$name"
publish=build/resources/Publish
saves=build-fuzz/seed-saves
if [ ! -f "$saves/levelData.plist" ] || [ ! -f "$saves/replay-1.txt" ]; then
  SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy build/app/cairnfall --headless --level 1 \
    --script content/solutions/1.script --save-dir "$saves" >/dev/null 2>&1
fi
case "$name" in
  plist) cp "$publish"/*.plist "$publish"/hd/*.plist "$saves"/*.plist "$seeds"/ ;;
  scene) cp "$publish"/*.lhplist "$publish"/*.lhasset.plist "$seeds"/ ;;
  sheet) for f in "$publish"/hd/*.plist "$publish"/normal/*.plist; do
           cp "$f" "$seeds/$(basename "$(dirname "$f")")-$(basename "$f")"
         done ;;
  level_save) cp "$saves/levelData.plist" "$seeds"/ ;;
  settings_save) cp "$saves/GameData.plist" "$seeds"/ ;;
  input_script) cp content/solutions/*.script tests/fixtures/wrong_plays/*.script "$seeds"/ ;;
  replay_file) cp "$saves"/replay-*.txt "$seeds"/ ;;
esac

export SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy SDL_RENDER_DRIVER=software
export CF_FUZZ_RESOURCES="$PWD/build/resources/"
export ASAN_OPTIONS="detect_leaks=1:${ASAN_OPTIONS:-}"
export UBSAN_OPTIONS="halt_on_error=1:print_stacktrace=1"
echo "fuzz.sh: $name for $seconds s"
status=0
"build-fuzz/fuzz/fuzz_$name" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 \
  -max_len=262144 -print_final_stats=1 -artifact_prefix="build-fuzz/findings/$name/" "$@" \
  "build-fuzz/corpus/$name" "$seeds" "tests/fixtures/fuzz/$name" \
  >"build-fuzz/fuzz-$name.log" 2>&1 || status=$?
grep -E '^stat::number_of_executed_units|^stat::peak_rss_mb' "build-fuzz/fuzz-$name.log" |
  sed "s/^/fuzz.sh: $name: /"
if [ "$status" -ne 0 ]; then
  tail -n 60 "build-fuzz/fuzz-$name.log" >&2
  echo "fuzz.sh: $name FAILED (status $status); inputs in build-fuzz/findings/$name/" >&2
  exit 1
fi
