#!/usr/bin/env bash
# Plays the project's own demo show in a sandbox: HOME lies under BUILD/demo/home, so the user's
# own settings, shows and logs are never read or touched.
#   with a display:    the show plays (not on top, cursor shown) until a key or a mouse jump
#   without a display: it plays once on a virtual X server, and each slide is saved as
#                      BUILD/demo/slide-NNN.png
set -euo pipefail

BUILD=${1:-build}
BUILD=$(cd "$BUILD" && pwd)
DEMO="$BUILD/demo"
BIN="$BUILD/bin"
for program in VmPlexa demo-show; do
  if [ ! -x "$BIN/$program" ]; then
    echo "run-demo: $BIN/$program is missing; build first (make build)" >&2
    exit 1
  fi
done

rm -rf "$DEMO"
mkdir -p "$DEMO"
"$BIN/demo-show" "$DEMO"

export HOME="$DEMO/home"
unset XDG_CONFIG_HOME XDG_DATA_HOME XDG_STATE_HOME XDG_CACHE_HOME
export XDG_RUNTIME_DIR="$DEMO/run"
mkdir -p "$XDG_RUNTIME_DIR"
chmod 700 "$XDG_RUNTIME_DIR"

# SDL's file output announces itself, and the file it writes to, as if something were wrong;
# here it is what was asked for, and said above in plain words.
without_disk_audio_notice() {
  grep -v --line-buffered -e 'You are using the SDL disk i/o audio driver' -e '^CRITICAL: *Writing to file \[' || true
}

# The samples as the sound program opens its output (src/media/sound/SoundPlayer.cpp): 44,100
# frames a second, two channels, signed 16-bit in the machine's byte order.
if [ "$(printf '\1\0' | od -An -tu2 | tr -d ' ')" = 1 ]; then order=little; alsa=S16_LE; else order=big; alsa=S16_BE; fi
SOUND="$DEMO/sound.raw"

if [ -n "${DISPLAY:-}" ]; then
  echo "Playing the demo show, with its sounds on your sound device; press a key to end it."
  "$BIN/VmPlexa" /S /t
else
  echo "No display: playing the demo show once on a virtual X server."
  # Without a display there is rarely a sound device either: the sound goes to a file instead.
  echo "Its sounds are not played aloud: they are written to $SOUND instead."
  { xvfb-run -a -s "-screen 0 1280x720x24" \
      env QT_QPA_PLATFORM=xcb SDL_AUDIODRIVER=disk SDL_DISKAUDIOFILE="$SOUND" \
      "$BIN/VmPlexa" /S /t --snapshot-dir="$DEMO" --passes=1 2>&1 1>&3 | without_disk_audio_notice >&2; } 3>&1
  shopt -s nullglob
  shots=("$DEMO"/slide-*.png)
  if [ ${#shots[@]} -eq 0 ]; then
    echo "run-demo: no slide was saved" >&2
    exit 1
  fi
  echo "Saved ${#shots[@]} slides under $DEMO:"
  printf '  %s\n' "${shots[@]}"
  if [ -s "$SOUND" ]; then
    echo "Sound written to $SOUND ($(du -h "$SOUND" | cut -f1)): raw PCM without a header, 44100 Hz,"
    echo "  2 channels interleaved, signed 16-bit $order-endian samples. To hear it:"
    echo "  aplay -t raw -f $alsa -r 44100 -c 2 $SOUND"
  else
    echo "No sound was written: the show's sound program did not play (see the trace log)."
  fi
fi
echo "Trace log: $HOME/.local/state/vmplay52.log"
