#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The tavorin clock developers
# SPDX-License-Identifier: MIT
# Runs the shared-win.ini tests (two copies closing together, another program appending during
# Closes, a Close waiting for another copy's) with every fsync of the test processes slowed by
# strace, once for each delay given, each test for the number of rounds given; prints the counts.
# TAVORIN_SHARED_FILTER picks some of the tests.
#   tests/core/settings/shared_win_ini.sh [rounds] [delay in ms]...   (after building build/)
#   e.g. tests/core/settings/shared_win_ini.sh 20 0 50 150 300
set -euo pipefail
root=$(cd "$(dirname "$0")/../../.." && pwd)
tests=${TAVORIN_SETTINGS_TESTS:-$root/build/tests/core/settings/settings_tests}
rounds=${1:-20}
shift || true
[ $# -gt 0 ] || set -- 0 100 300
# LeakSanitizer cannot run under ptrace; the same tests run without strace in the unit tests,
# where leaks are checked.
export ASAN_OPTIONS=${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0
for delay in "$@"; do
  echo "== every fsync slowed by $delay ms, $rounds rounds"
  filter=${TAVORIN_SHARED_FILTER:-SharedWinIni.*}
  # Another program appending every 20 ms changes win.ini during every slowed fsync: a Close then
  # never finds the file as it read it and, after its 20 tries, fails as it should. That test runs
  # with the storage at full speed only.
  if [ "$delay" != 0 ] && [ -z "${TAVORIN_SHARED_FILTER:-}" ]; then
    filter='SharedWinIni.*:-SharedWinIni.Another*'
  fi
  TAVORIN_SHARED_ROUNDS=$rounds strace -f -qq -o /dev/null --seccomp-bpf -e trace=fsync \
    -e inject=fsync:delay_exit=$((delay * 1000)) \
    "$tests" --gtest_filter="$filter" --gtest_brief=1
done
