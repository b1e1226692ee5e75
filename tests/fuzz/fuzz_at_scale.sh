#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The tavorin clock developers
# SPDX-License-Identifier: MIT
# Runs ten million inputs (or the number given) through the win.ini fuzz target at low priority.
# After a finding the fuzzer starts again with the inputs that are left, so one finding does not
# end the run. At the end every input that broke a promise is copied into the committed corpus,
# where the short fuzzing of ./test replays it. Prints the inputs run, the findings and the time.
#   tests/fuzz/fuzz_at_scale.sh [runs]     (output folder: $TAVORIN_FUZZ_DIR or build-fuzz)
set -uo pipefail
here=$(cd "$(dirname "$0")" && pwd)
root=$(cd "$here/../.." && pwd)
total=${1:-10000000}
out=${TAVORIN_FUZZ_DIR:-$root/build-fuzz}
export TAVORIN_FUZZ_DIR=$out
# At low priority on a busy machine an input can wait for the processor for many seconds: only an
# input that takes a minute counts as hanging.
export TAVORIN_FUZZ_TIMEOUT=${TAVORIN_FUZZ_TIMEOUT:-60}
mkdir -p "$out"
log="$out/at_scale.log"
: >"$log"

executed=0
started=$(date +%s)
while [ "$executed" -lt "$total" ]; do
  pass_log=$(mktemp)
  nice -n 10 "$here/run_fuzz.sh" 0 $((total - executed)) >"$pass_log" 2>&1
  status=$?
  cat "$pass_log" >>"$log"
  ran=$(grep -o 'stat::number_of_executed_units: *[0-9]*' "$pass_log" | tail -n1 | grep -o '[0-9]*$')
  rm -f "$pass_log"
  if [ -z "$ran" ] || [ "$ran" -eq 0 ]; then
    echo "the fuzzer stopped without running inputs: see $log" >&2
    exit 2
  fi
  executed=$((executed + ran))
  [ "$status" -eq 0 ] && break
done

findings=0
for artifact in "$out"/crash-* "$out"/leak-* "$out"/timeout-* "$out"/oom-*; do
  [ -e "$artifact" ] || continue
  name=$(basename "$artifact")
  [ -e "$here/corpus/$name" ] && continue
  cp "$artifact" "$here/corpus/$name"
  findings=$((findings + 1))
  echo "finding: tests/fuzz/corpus/$name"
done
echo "inputs run: $executed, new findings: $findings, wall time: $(($(date +%s) - started)) s"
[ "$findings" -eq 0 ]
