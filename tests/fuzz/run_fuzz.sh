#!/usr/bin/env bash
# Builds the win.ini fuzz target with libFuzzer and AddressSanitizer and runs it for a bounded
# time. Exits non-zero when the fuzzer finds a crash, a sanitizer report or a broken promise;
# the input that caused it is left in the output folder.
#   tests/fuzz/run_fuzz.sh [seconds]        (default 30; output folder: $TAVORIN_FUZZ_DIR or build-fuzz)
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
root=$(cd "$here/../.." && pwd)
seconds=${1:-30}
out=${TAVORIN_FUZZ_DIR:-$root/build-fuzz}
mkdir -p "$out/corpus"

clang++ -std=c++20 -O1 -g -fsanitize=fuzzer,address,undefined -fno-sanitize-recover=undefined \
  -Wall -Wextra -Werror -I"$root/settings" \
  "$here/ProfileFileFuzz.cpp" "$root/settings/IniText.cpp" "$root/settings/ProfileInteger.cpp" \
  -o "$out/profile_fuzz"

# New inputs go to the output folder's corpus; the committed samples only seed it.
"$out/profile_fuzz" -max_total_time="$seconds" -timeout=10 -max_len=4096 \
  -artifact_prefix="$out/" "$out/corpus" "$here/corpus"
