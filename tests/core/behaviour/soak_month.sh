#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The tavorin clock developers
# SPDX-License-Identifier: MIT
# A month of simulated use of the panel core under AddressSanitizer and UBSan: from April 8 to
# May 9, so that April 22 passes (and, by the clock jumps of a year, April 22 of other years).
# Prints the simulated time, the events and the wall time. Needs the build-asan tree:
#   cmake -S . -B build-asan -G Ninja -DCMAKE_BUILD_TYPE=Debug -DTAVORIN_SANITIZE=ON
#   ninja -C build-asan tests/core/behaviour/behaviour_tests
# Usage: tests/core/behaviour/soak_month.sh [days] [seed]
set -euo pipefail
cd "$(dirname "$0")/../../.."
days=${1:-31}
seed=${2:-$(date +%s)}
export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1
export LSAN_OPTIONS=suppressions=$PWD/tests/lsan.supp:print_suppressions=0
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
started=$(date +%s.%N)
TAVORIN_SOAK_DAYS=$days TAVORIN_SOAK_SEED=$seed TAVORIN_SOAK_START=2027-04-08 \
  build-asan/tests/core/behaviour/behaviour_tests --gtest_filter='PanelSoak.*' --gtest_brief=1
echo "wall time: $(echo "$(date +%s.%N) - $started" | bc) s"
