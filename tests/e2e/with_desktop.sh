#!/usr/bin/env bash
# Runs a command inside a private desktop: an Xvfb display with the openbox window manager and,
# when the sound server script is present, a PulseAudio server with a null sink. Everything
# started here is stopped when the command ends.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)

pids=()
cleanup() {
  for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null || true; done
  [ -n "${TAVORIN_STOP_SOUND:-}" ] && eval "$TAVORIN_STOP_SOUND" || true
}
trap cleanup EXIT

displayfile=$(mktemp)
Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$displayfile" 2>/dev/null &
pids+=($!)
for _ in $(seq 100); do [ -s "$displayfile" ] && break; sleep 0.1; done
export DISPLAY=":$(head -n1 "$displayfile")"
rm -f "$displayfile"

openbox --sm-disable >/dev/null 2>&1 &
pids+=($!)
for _ in $(seq 100); do
  xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id' && break
  sleep 0.1
done

if [ -x "$here/start_sound_server.sh" ]; then
  # The script prints shell assignments (PULSE_SERVER, TAVORIN_STOP_SOUND, ...).
  eval "$("$here/start_sound_server.sh")"
fi

echo "desktop: DISPLAY=$DISPLAY${PULSE_SERVER:+ PULSE_SERVER=$PULSE_SERVER}"
"$@"
