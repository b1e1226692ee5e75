#!/usr/bin/env bash
# Runs a command inside a private desktop: a D-Bus session bus, an Xvfb display with the openbox
# window manager and, when the sound server script is present, a PulseAudio server with a null
# sink. Everything
# started here is stopped when the command ends.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)

pids=()
cleanup() {
  for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null || true; done
  [ -n "${TAVORIN_STOP_SOUND:-}" ] && eval "$TAVORIN_STOP_SOUND" || true
}
trap cleanup EXIT

# Without a session bus Qt falls back to launching one through X11 and, under load, can wait for
# it for ever before showing its window; a desktop always has one.
busfile=$(mktemp)
dbus-daemon --session --nofork --nopidfile --print-address=3 3>"$busfile" 2>/dev/null &
pids+=($!)
for _ in $(seq 100); do [ -s "$busfile" ] && break; sleep 0.1; done
export DBUS_SESSION_BUS_ADDRESS=$(head -n1 "$busfile")
rm -f "$busfile"

displayfile=$(mktemp)
Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$displayfile" 2>/dev/null &
pids+=($!)
for _ in $(seq 100); do [ -s "$displayfile" ] && break; sleep 0.1; done
export DISPLAY=":$(head -n1 "$displayfile")"
rm -f "$displayfile"

wm_running() { xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id'; }
# openbox has been seen to exit at start on a loaded machine: give it three tries.
wmlog=$(mktemp)
for _ in 1 2 3; do
  openbox --sm-disable >"$wmlog" 2>&1 &
  wm=$!
  for _ in $(seq 100); do
    wm_running && break
    kill -0 "$wm" 2>/dev/null || break
    sleep 0.1
  done
  wm_running && break
  kill "$wm" 2>/dev/null || true
done
if ! wm_running; then
  echo "with_desktop: the window manager did not start" >&2
  cat "$wmlog" >&2
  exit 1
fi
pids+=("$wm")
rm -f "$wmlog"

if [ -x "$here/start_sound_server.sh" ]; then
  # The script prints shell assignments (PULSE_SERVER, TAVORIN_STOP_SOUND, ...).
  eval "$("$here/start_sound_server.sh")"
fi

echo "desktop: DISPLAY=$DISPLAY${PULSE_SERVER:+ PULSE_SERVER=$PULSE_SERVER}"
"$@"
