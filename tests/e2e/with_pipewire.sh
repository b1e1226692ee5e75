#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The tavorin clock developers
# SPDX-License-Identifier: MIT
# Runs a command with a private, headless PipeWire as the sound server in place of the test
# desktop's PulseAudio: pipewire with a null sink named "tavorin_null" (44100 Hz, mono) as its only
# sink, WirePlumber to link streams to it, and pipewire-pulse answering the programs that speak
# the PulseAudio protocol. Sets PULSE_SERVER and TAVORIN_SOUND_MONITOR for the command as
# start_sound_server.sh does, and stops everything when it ends. Needs a session bus
# (WirePlumber will not run without one): run it inside with_desktop.sh.
set -euo pipefail
[ -n "${DBUS_SESSION_BUS_ADDRESS:-}" ] || { echo "with_pipewire: no session bus" >&2; exit 1; }

dir=$(mktemp -d "${TMPDIR:-/tmp}/tavorin-pipewire.XXXXXX")
pids=()
cleanup() {
  for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null || true; done
  wait 2>/dev/null || true
  rm -rf "$dir"
}
trap cleanup EXIT

# Everything of this server lives in the folder: sockets, state and the null sink's definition.
# The command keeps its own environment. Started in the background only: the background shell
# becomes the server, so that the pid taken is the server's and the clean-up ends it.
in_folder() {
  exec env XDG_RUNTIME_DIR="$dir" PIPEWIRE_RUNTIME_DIR="$dir" XDG_CONFIG_HOME="$dir/config" \
    XDG_STATE_HOME="$dir/state" HOME="$dir" "$@"
}
mkdir -p "$dir/config/pipewire/pipewire.conf.d"
cat >"$dir/config/pipewire/pipewire.conf.d/tavorin-null-sink.conf" <<'EOF'
context.objects = [
  { factory = adapter
    args = {
      factory.name     = support.null-audio-sink
      node.name        = tavorin_null
      node.description = "tavorin null sink"
      media.class      = Audio/Sink
      audio.position   = [ MONO ]
      audio.rate       = 44100
      monitor.channel-volumes = true
    }
  }
]
EOF

in_folder pipewire >"$dir/pipewire.log" 2>&1 </dev/null &
pids+=($!)
# WirePlumber gives up at once when PipeWire does not answer yet.
for _ in $(seq 100); do
  [ -S "$dir/pipewire-0" ] && break
  sleep 0.1
done
in_folder wireplumber >"$dir/wireplumber.log" 2>&1 </dev/null &
pids+=($!)
in_folder pipewire-pulse >"$dir/pipewire-pulse.log" 2>&1 </dev/null &
pids+=($!)

export PULSE_SERVER="unix:$dir/pulse/native"
# Ready once the pulse server answers and WirePlumber has made the null sink the default.
for _ in $(seq 100); do
  pactl info 2>/dev/null | grep -q '^Default Sink: tavorin_null$' && break
  sleep 0.1
done
if ! pactl info 2>/dev/null | grep -q '^Default Sink: tavorin_null$'; then
  echo "with_pipewire: PipeWire did not come up with its null sink" >&2
  tail -n 20 "$dir"/*.log >&2
  exit 1
fi

# As with PulseAudio: a silent stream keeps the sink running, so sounds start as on a device.
pacat --playback --raw --format=s16le --rate=44100 --channels=1 --latency-msec=20 /dev/zero \
  >"$dir/keeper.log" 2>&1 </dev/null &
pids+=($!)

export TAVORIN_SOUND_MONITOR=tavorin_null.monitor
echo "with_pipewire: PULSE_SERVER=$PULSE_SERVER ($(pactl info | sed -n 's/^Server Name: //p'))"
status=0
"$@" || status=$?
exit $status
