#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The tavorin clock developers
# SPDX-License-Identifier: MIT
# The largest gap between ticks around a Setup OK, with the system's time service played on a
# private bus: refusing, answering after 3 s, absent (the program then tries the clock itself
# and is refused), or behind a bus whose daemon is stopped (SIGSTOP) from before the program
# starts until 4 s later, well after OK. The program never has the right to change the clock here.
#   bench/setup/tick_gap.sh [build folder]
set -euo pipefail
cd "$(dirname "$0")/../.."
build=${1:-build}
standin=$build/tests/e2e/time_service_standin
bench=$build/bench/setup_tick_gap
withoutClockRight=()
[ "$(id -u)" = 0 ] && withoutClockRight=(setpriv --bounding-set -sys_time --inh-caps -sys_time --)

for answer in refuse slow:3000 none frozen; do
  scratch=$(mktemp -d)
  dbus-daemon --session --nofork --nopidfile --print-address=3 3>"$scratch/bus" 2>/dev/null &
  buspid=$!
  for _ in $(seq 100); do [ -s "$scratch/bus" ] && break; sleep 0.05; done
  export DBUS_SYSTEM_BUS_ADDRESS=$(head -n1 "$scratch/bus")
  servicepid=
  if [ "$answer" != none ]; then
    service=$answer
    [ "$answer" = frozen ] && service=accept
    "$standin" "$service" "$scratch/calls" >"$scratch/ready" &
    servicepid=$!
    for _ in $(seq 100); do grep -q ready "$scratch/ready" 2>/dev/null && break; sleep 0.05; done
  fi
  if [ "$answer" = frozen ]; then
    kill -STOP "$buspid"
    (sleep 4; kill -CONT "$buspid") &
  fi
  XDG_CONFIG_HOME=$scratch "${withoutClockRight[@]}" "$bench" "$answer"
  [ -n "$servicepid" ] && kill "$servicepid"
  kill "$buspid"
  wait 2>/dev/null || true
  rm -rf "$scratch"
done
