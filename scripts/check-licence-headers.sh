#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The tavorin clock developers
# SPDX-License-Identifier: MIT
# Checks that every source file, script and CMake file of the tree names its licence and its
# copyright holder in SPDX tags near its top: an "SPDX-License-Identifier: MIT" line and an
# "SPDX-FileCopyrightText:" line within its first five lines (after a #! line, if any). Prints each
# file that lacks either and exits 1 when there is one. The files are those git knows (tracked, and
# new ones it does not ignore); in a tree without git, every file outside the build folders.
set -euo pipefail
cd "$(dirname "$0")/.."

list_files() {
  if git rev-parse --is-inside-work-tree >/dev/null 2>&1; then
    git ls-files -z --cached --others --exclude-standard
  else
    find . -path ./.git -prune -o -path './build*' -prune -o -path ./dist -prune -o \
      -type f -printf '%P\0'
  fi
}

# C++ sources and headers (and the header CMake generates), CMake files, Python and shell
# scripts, and any other file that starts as a script does.
needs_tags() {
  case $1 in
    *.cpp | *.h | *.h.in | *.py | *.sh | *.cmake | CMakeLists.txt | */CMakeLists.txt) return 0 ;;
  esac
  [ "$(head -c 2 -- "$1")" = '#!' ]
}

status=0
while IFS= read -r -d '' file; do
  [ -f "$file" ] || continue
  needs_tags "$file" || continue
  top=$(head -n 5 -- "$file")
  if ! grep -Eq 'SPDX-License-Identifier: MIT[[:space:]]*(\*/)?[[:space:]]*$' <<<"$top" ||
    ! grep -Eq 'SPDX-FileCopyrightText: [^[:space:]]' <<<"$top"; then
    echo "no SPDX licence and copyright lines at the top: $file" >&2
    status=1
  fi
done < <(list_files)
exit $status
