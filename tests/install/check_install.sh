#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The tavorin clock developers
# SPDX-License-Identifier: MIT
# Installs a build into a fresh prefix and checks what a desktop finds there: the files, that
# the desktop entry and the metainfo pass their validators, and that the entry's Exec line starts
# the installed program.
set -euo pipefail
build=$1
prefix=$(mktemp -d)
trap 'rm -rf "$prefix"' EXIT

cmake --install "$build" --prefix "$prefix" >/dev/null

status=0
expected=(bin/tavorin-clock share/applications/org.tavorin.clock.desktop
  share/metainfo/org.tavorin.clock.metainfo.xml share/man/man1/tavorin-clock.1)
for size in 16 24 32 48 64 128 256; do
  expected+=("share/icons/hicolor/${size}x${size}/apps/org.tavorin.clock.png")
done
for file in "${expected[@]}"; do
  [ -f "$prefix/$file" ] || { echo "not installed: $file"; status=1; }
done
[ -x "$prefix/bin/tavorin-clock" ] || { echo "not executable: bin/tavorin-clock"; status=1; }

desktop="$prefix/share/applications/org.tavorin.clock.desktop"
desktop-file-validate "$desktop" || { echo "desktop-file-validate failed"; status=1; }
appstreamcli validate --no-net "$prefix/share/metainfo/org.tavorin.clock.metainfo.xml" ||
  { echo "appstreamcli validate failed"; status=1; }

# The Exec line as a launcher runs it: field codes dropped, the program found on PATH.
exec_line=$(sed -n 's/^Exec=//p' "$desktop" | sed 's/ *%[a-zA-Z]//g')
read -r -a command <<<"$exec_line"
version=$(env -u DISPLAY -u WAYLAND_DISPLAY PATH="$prefix/bin:/usr/bin:/bin" "${command[@]}" --version) ||
  { echo "'$exec_line --version' failed"; status=1; }
[ "$version" = "tavorin clock 1.00" ] || { echo "'$exec_line --version' printed '$version'"; status=1; }
exit $status
