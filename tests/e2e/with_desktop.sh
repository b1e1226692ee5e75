#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The tavorin clock developers
# SPDX-License-Identifier: MIT
# Runs a command inside a private desktop: a D-Bus session bus, an Xvfb display with a window
# manager and, when the sound server script is present, a PulseAudio server with a null sink.
# Everything started here is stopped when the command ends.
#   with_desktop.sh [--wm openbox|mutter|xfwm4|kwin] COMMAND...   (openbox by default)
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)

wm_name=openbox
if [ "${1:-}" = --wm ]; then
  wm_name=$2
  shift 2
fi
case "$wm_name" in
  openbox) wm_command=(openbox --sm-disable) ;;
  mutter) wm_command=(mutter --x11 --replace --sm-disable) ;;
  xfwm4) wm_command=(xfwm4 --replace --compositor=off --sm-client-disable) ;;
  kwin) wm_command=(kwin_x11 --replace) ;;
  *) echo "with_desktop: unknown window manager $wm_name" >&2; exit 2 ;;
esac
# Tests read it where a window manager's ways differ.
export TAVORIN_TEST_WM=$wm_name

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
# A window manager (openbox) has been seen to exit at start on a loaded machine: three tries.
wmlog=$(mktemp)
for _ in 1 2 3; do
  "${wm_command[@]}" >"$wmlog" 2>&1 &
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

# openbox names itself on the root window before it handles its first request, and a window
# mapped in between is never shown (other window managers may do the same). A throw-away window that it takes in proves it is ready; one
# it lost is shown again.
wm_manages_a_window() { xprop -root _NET_CLIENT_LIST 2>/dev/null | grep -q '0x'; }
taken_in=false
for _ in $(seq 20); do
  xmessage -geometry +0+0 ready 2>/dev/null &
  probe=$!
  for _ in $(seq 20); do
    wm_manages_a_window && taken_in=true && break
    sleep 0.05
  done
  kill "$probe" 2>/dev/null || true
  wait "$probe" 2>/dev/null || true
  $taken_in && break
done
if ! $taken_in; then
  echo "with_desktop: the window manager never showed a window" >&2
  exit 1
fi
for _ in $(seq 100); do
  wm_manages_a_window || break
  sleep 0.05
done

if [ -x "$here/start_sound_server.sh" ]; then
  # The script prints shell assignments (PULSE_SERVER, TAVORIN_STOP_SOUND, ...).
  eval "$("$here/start_sound_server.sh")"
fi

echo "desktop: DISPLAY=$DISPLAY ($wm_name)${PULSE_SERVER:+ PULSE_SERVER=$PULSE_SERVER}"
"$@"
