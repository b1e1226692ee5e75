#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The tavorin clock developers
# SPDX-License-Identifier: MIT
# Builds the win.ini fuzz target with libFuzzer and AddressSanitizer and runs it for a bounded
# time or number of inputs. Exits non-zero when the fuzzer finds a crash, a sanitizer report or a
# broken promise; the input that caused it is left in the output folder.
#   tests/fuzz/run_fuzz.sh [seconds] [runs]   (default 30 s and no limit on runs; 0 s: no time
#                                             limit; output folder: $TAVORIN_FUZZ_DIR or build-fuzz;
#                                             seconds one input may take: $TAVORIN_FUZZ_TIMEOUT or 10)
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
root=$(cd "$here/../.." && pwd)
seconds=${1:-30}
runs=${2:--1}
out=${TAVORIN_FUZZ_DIR:-$root/build-fuzz}
timeout=${TAVORIN_FUZZ_TIMEOUT:-10}
mkdir -p "$out/corpus"

clang++ -std=c++20 -O1 -g -fsanitize=fuzzer,address,undefined -fno-sanitize-recover=undefined \
  -Wall -Wextra -Werror -I"$root/core/settings" -I"$root/core/ports" \
  "$here/ProfileFileFuzz.cpp" "$root/core/settings/IniText.cpp" "$root/core/settings/ProfileInteger.cpp" \
  "$root/core/settings/TextEncoding.cpp" \
  -o "$out/profile_fuzz"

# New inputs go to the output folder's corpus; the committed samples only seed it.
"$out/profile_fuzz" -max_total_time="$seconds" -runs="$runs" -timeout="$timeout" -max_len=4096 \
  -print_final_stats=1 -artifact_prefix="$out/" "$out/corpus" "$here/corpus"
