#!/bin/sh
# Renders one sound of the game from its text source.
#
#   render_sound.sh SOURCE OUTPUT WORKDIR SOUNDFONT SOUNDBUILD
#
# SOURCE.abc  a music score: abc2midi makes MIDI, fluidsynth plays it with the
#             General MIDI SOUNDFONT, sox adds the room and levels it.
#             Every voice of the score repeats its body once (|: ... :|); the
#             second pass is kept, cut to exactly one cycle, so that the tails
#             of the last bar are already sounding at the first sample and the
#             track loops without a seam. An MP3 is encoded with a frame of
#             the loop wrapped onto either end and told (SOUNDBUILD mp3-trim)
#             to drop them again, so the encoder never sees an edge.
# SOURCE.sfx  an effect: sox synth voices mixed, trimmed and levelled.
# OUTPUT      .mp3 (lame), .ogg (oggenc) or .wav (16-bit PCM).
#
# Everything is seeded or fixed, so the same source gives the same bytes.
set -e

if [ $# -ne 5 ]; then
  echo "usage: $0 SOURCE OUTPUT WORKDIR SOUNDFONT SOUNDBUILD" >&2
  exit 2
fi
src=$1
out=$2
work=$3
soundfont=$4
soundbuild=$5

# Levels and formats shared by every sound (dBFS, Hz).
RATE=44100
MUSIC_PEAK=-12
EFFECT_PEAK=-3
EFFECT_TAIL=0.02         # s of linear fade at the effect's end
EFFECT_LEAD=0.005        # s of silence first: the Vorbis coder smears a hard start
# Room: reverberance, damping, room size, stereo depth (%), pre-delay (ms).
# Then a gentle 2:1 above -48 dB so the quiet mix still carries.
MUSIC_ROOM="reverb 35 50 60 100 12 compand 0.003,0.25 6:-48,-48,-12,-30 0 -90 0.01"
MP3_QUALITY="-V 3"
MP3_WRAP=1152            # samples of loop context on each side: one MPEG frame
OGG_QUALITY="-q 4"

fail() {
  echo "$src: $*" >&2
  exit 1
}

mkdir -p "$work" "$(dirname "$out")"
name=$(basename "$src")
wav="$work/${name%.*}.wav"

# Reads a score's loop length in samples from its "% loop: N bars" line, its
# metre (M:) and its tempo (Q:1/4=BPM).
loop_samples() {
  awk -v rate=$RATE '
    /^% *loop: *[0-9]+ *bars/ { sub(/^% *loop: */, ""); bars = $1 + 0 }
    /^M: *[0-9]+\/[0-9]+/ && !metre { sub(/^M: */, ""); split($0, m, "/"); metre = m[1] / m[2] }
    /^Q: *1\/4 *= *[0-9]+/ && !bpm { sub(/^Q: *1\/4 *= */, ""); bpm = $0 + 0 }
    END {
      if (!bars || !metre || !bpm) exit 1
      s = bars * metre * 4 * 60 / bpm * rate
      if (s != int(s)) exit 1
      print s
    }' "$1"
}

render_music() {
  loop=$(loop_samples "$src") ||
    fail "needs M:, Q:1/4=BPM and a '% loop: N bars' line giving a whole number of samples"
  abc2midi "$src" -silent -o "$work/score.mid" >"$work/abc2midi.log" 2>&1 ||
    fail "abc2midi failed: $(cat "$work/abc2midi.log")"
  if grep -q -i -E '^(error|warning)' "$work/abc2midi.log"; then
    fail "$(grep -i -E '^(error|warning)' "$work/abc2midi.log" | head -3)"
  fi
  # Chorus off: its modulation does not repeat with the score, the seam would
  # show it. The room comes from sox, which treats both passes alike.
  fluidsynth -n -i -q -C 0 -R 0 -g 0.4 -r $RATE -O float -T wav -F "$work/two.wav" \
    "$soundfont" "$work/score.mid" >"$work/fluidsynth.log" 2>&1 ||
    fail "fluidsynth failed: $(cat "$work/fluidsynth.log")"
  have=$(sox --i -s "$work/two.wav" 2>/dev/null)
  [ "$have" -ge $((2 * loop)) ] || fail "renders $have samples, two passes need $((2 * loop))"
  sox -V1 -R "$work/two.wav" -e floating-point -b 32 "$work/room.wav" $MUSIC_ROOM
  sox -R "$work/room.wav" "$work/cycle.wav" trim "${loop}s" "${loop}s" norm $MUSIC_PEAK
  sox -R "$work/cycle.wav" -b 16 "$wav"
  sox -R "$work/cycle.wav" "$work/head.wav" trim "$((loop - MP3_WRAP))s"
  sox -R "$work/cycle.wav" "$work/tail.wav" trim 0 "${MP3_WRAP}s"
  sox -R "$work/head.wav" "$work/cycle.wav" "$work/tail.wav" -b 16 "$work/wrapped.wav"
  wrap=$MP3_WRAP
}

# An effect source holds, one per line ('#' starts a comment):
#   length SECONDS          how long the effect is
#   at SECONDS SYNTH...     one voice: sox arguments after "-n", started late
#   master EFFECTS...       sox effects applied to the mix (optional)
render_effect() {
  length=$(awk '$1 == "length" { print $2 }' "$src")
  [ -n "$length" ] || fail "needs a 'length SECONDS' line"
  master=$(awk '$1 == "master" { $1 = ""; print }' "$src")
  rm -f "$work"/voice-*.wav
  # A silent voice as long as the effect: the mix is never shorter.
  sox -R -n -r $RATE -c 1 -e floating-point -b 32 "$work/voice-0.wav" trim 0 "$length"
  n=0
  awk '$1 == "at" { $1 = $1; print }' "$src" >"$work/voices.txt"
  while read -r _ start args; do
    n=$((n + 1))
    # shellcheck disable=SC2086 # the voice's arguments are words for sox
    sox -R -n -r $RATE -c 1 -e floating-point -b 32 "$work/voice-$n.wav" $args pad "$start" ||
      fail "voice $n: sox rejects: $args"
  done <"$work/voices.txt"
  [ $n -gt 0 ] || fail "needs at least one 'at SECONDS ...' voice"
  sox -R -m "$work"/voice-*.wav "$work/mix.wav"
  # shellcheck disable=SC2086
  sox -R "$work/mix.wav" -b 16 "$wav" $master trim 0 "$length" \
    fade t 0 "$length" $EFFECT_TAIL norm $EFFECT_PEAK pad $EFFECT_LEAD
}

wrap=0
case "$src" in
  *.abc) render_music ;;
  *.sfx) render_effect ;;
  *) fail "unknown source kind (want .abc or .sfx)" ;;
esac

# Encode beside the output and move into place, so a failed run never leaves
# half a file that the build would take for current.
tmp="$out.part"
case "$out" in
  *.mp3)
    if [ "$wrap" -gt 0 ]; then
      lame --quiet $MP3_QUALITY --noreplaygain "$work/wrapped.wav" "$tmp"
      "$soundbuild" mp3-trim "$tmp" "$wrap" "$wrap" || fail "cannot trim $tmp"
    else
      lame --quiet $MP3_QUALITY --noreplaygain "$wav" "$tmp"
    fi
    ;;
  *.ogg) oggenc -Q $OGG_QUALITY --serial 1 -o "$tmp" "$wav" ;;
  *.wav) cp "$wav" "$tmp" ;;
  *) fail "unknown output format: $out" ;;
esac
mv -f "$tmp" "$out"
# The intermediate audio is large (two passes of float stereo); keep only the logs.
rm -f "$work"/*.wav
