#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The tavorin clock developers
# SPDX-License-Identifier: MIT
# Runs a screen reader for the current session bus and display until it is killed: the AT-SPI
# bus, then Orca writing its debug output (every line it speaks, "SPEECH OUTPUT: '...'") to the
# file named by $1. Orca, its speech server and the bus run in a process namespace of their own
# when the system allows it: Orca refuses to start beside another Orca of the same user (and
# --replace would kill a user's own), and everything started here ends with the namespace.
set -euo pipefail
debug_file=$1

if [ -z "${TAVORIN_OWN_NAMESPACE:-}" ] &&
  unshare --pid --fork --kill-child --mount-proc true 2>/dev/null; then
  TAVORIN_OWN_NAMESPACE=1 exec unshare --pid --fork --kill-child --mount-proc "$0" "$@"
fi

# Fresh settings, and a speech server socket of its own.
home=$(mktemp -d)
trap 'kill $(jobs -p) 2>/dev/null; rm -rf "$home"' EXIT
export HOME=$home XDG_CONFIG_HOME=$home/config XDG_DATA_HOME=$home/data XDG_CACHE_HOME=$home/cache
export XDG_RUNTIME_DIR=$home/run
mkdir -p "$XDG_RUNTIME_DIR" && chmod 700 "$XDG_RUNTIME_DIR"

/usr/libexec/at-spi-bus-launcher --launch-immediately &
for _ in $(seq 100); do
  dbus-send --session --print-reply --dest=org.a11y.Bus /org/a11y/bus \
    org.a11y.Bus.GetAddress >/dev/null 2>&1 && break
  sleep 0.1
done

# Orca writes its debug output through a terminal, which Python flushes at each line; into a file
# it would hold back the last few kilobytes, the lines spoken last among them.
script --quiet --flush --return --command "orca --debug-file=/dev/stdout" "$debug_file" \
  >/dev/null 2>&1 &
wait
