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

if [ -n "${DISPLAY:-}" ]; then
  echo "Playing the demo show; press a key to end it."
  "$BIN/VmPlexa" /S /t
else
  echo "No display: playing the demo show once on a virtual X server."
  # Without a display there is rarely a sound device either: the sound goes to a file instead.
  xvfb-run -a -s "-screen 0 1280x720x24" \
    env QT_QPA_PLATFORM=xcb SDL_AUDIODRIVER=disk SDL_DISKAUDIOFILE="$DEMO/sound.raw" \
    "$BIN/VmPlexa" /S /t --snapshot-dir="$DEMO" --passes=1
  shopt -s nullglob
  shots=("$DEMO"/slide-*.png)
  if [ ${#shots[@]} -eq 0 ]; then
    echo "run-demo: no slide was saved" >&2
    exit 1
  fi
  echo "Saved ${#shots[@]} slides under $DEMO:"
  printf '  %s\n' "${shots[@]}"
  [ -s "$DEMO/sound.raw" ] && echo "Sound written to $DEMO/sound.raw ($(du -h "$DEMO/sound.raw" | cut -f1))"
fi
echo "Trace log: $HOME/.local/state/vmplay52.log"
