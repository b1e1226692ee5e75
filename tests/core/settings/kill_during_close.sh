#!/usr/bin/env bash
# Kills the settings write of Close with SIGKILL at a thousand random moments (or as many as
# given) and checks after each that win.ini is the old file or the old file with the first keys
# written, never torn or lost, and that the next Close leaves no leftovers. Prints how many keys
# each killed Close had written.
#   tests/core/settings/kill_during_close.sh [kills]     (after building build/)
set -euo pipefail
root=$(cd "$(dirname "$0")/../../.." && pwd)
started=$(date +%s)
TAVORIN_CLOSE_KILLS=${1:-1000} "$root/build/tests/core/settings/settings_tests" \
  --gtest_filter='AtomicReplace.CloseKilledAtAnyMoment*'
echo "wall time: $(($(date +%s) - started)) s"
