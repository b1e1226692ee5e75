#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The tavorin clock developers
# SPDX-License-Identifier: MIT
# Kills the settings write of Close with SIGKILL at a thousand random moments (or as many as
# given) and checks after each that win.ini is the old file or the file with every key written,
# never torn, half-written or lost, and that the next Close leaves no leftovers. Prints how many
# killed Closes had not replaced the file yet and how many had.
#   tests/core/settings/kill_during_close.sh [kills]     (after building build/)
set -euo pipefail
root=$(cd "$(dirname "$0")/../../.." && pwd)
started=$(date +%s)
TAVORIN_CLOSE_KILLS=${1:-1000} "$root/build/tests/core/settings/settings_tests" \
  --gtest_filter='AtomicReplace.CloseKilledAtAnyMoment*'
echo "wall time: $(($(date +%s) - started)) s"
