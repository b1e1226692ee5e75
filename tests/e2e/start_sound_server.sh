#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The tavorin clock developers
# SPDX-License-Identifier: MIT
# Starts a private PulseAudio server whose only (and default) sink is a null sink named
# "tavorin_null", and prints shell assignments for the caller to eval:
#   PULSE_SERVER          where clients (the program, parec, pactl) connect
#   TAVORIN_SOUND_MONITOR the source to record what the sink plays, for parec -d
#   TAVORIN_STOP_SOUND    a command that stops the server and removes its files
# Works as root and without D-Bus or a desktop session: no default script, no autospawn, an
# anonymous unix socket in a fresh directory so several servers can run side by side.
set -euo pipefail

dir=$(mktemp -d "${TMPDIR:-/tmp}/tavorin-sound.XXXXXX")
export PULSE_RUNTIME_PATH="$dir" PULSE_STATE_PATH="$dir" HOME="$dir"
socket="$dir/native"

pulseaudio -n --daemonize=no --use-pid-file=no --system=no --disallow-exit \
  --exit-idle-time=-1 --disable-shm=yes --log-target=stderr \
  --load="module-native-protocol-unix socket=$socket auth-anonymous=1" \
  --load="module-null-sink sink_name=tavorin_null rate=44100 channels=1" \
  >"$dir/server.log" 2>&1 </dev/null &
pid=$!

export PULSE_SERVER="unix:$socket"
for _ in $(seq 100); do
  pactl info >/dev/null 2>&1 && break
  if ! kill -0 "$pid" 2>/dev/null; then
    cat "$dir/server.log" >&2
    rm -rf "$dir"
    exit 1
  fi
  sleep 0.1
done
pactl set-default-sink tavorin_null

# A null sink left without streams goes idle, and then takes up to a second to start playing the
# next stream, unlike a real device. A silent stream keeps it running, so sounds start as they
# would on real hardware and its monitor delivers a continuous recording.
pacat --playback --raw --format=s16le --rate=44100 --channels=1 --latency-msec=20 /dev/zero \
  >"$dir/keeper.log" 2>&1 </dev/null &
keeper=$!

echo "export PULSE_SERVER='$PULSE_SERVER'"
echo "export TAVORIN_SOUND_MONITOR='tavorin_null.monitor'"
echo "export TAVORIN_STOP_SOUND='kill $keeper $pid; rm -rf $dir'"
