#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The tavorin clock developers
# SPDX-License-Identifier: MIT
# The Debian package as a user gets it: built by ./package, checked by lintian and for its
# contents, then run. Where installing harms no one's machine (CI=true, or a developer's
# TAVORIN_TEST_INSTALL_PACKAGE=1) it is installed with apt, run, purged, and nothing of it may be
# left; elsewhere it is unpacked and run from there. Needs the test desktop
# (tests/e2e/with_desktop.sh) and the build folder given, for its panel_shows.
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
panel_shows=$(cd "$1" && pwd)/tests/install/panel_shows
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

status=0
fail() { echo "check_package: $*" >&2; status=1; }

if ! deb=$("$root/package" 2>"$work/package.log" | tail -n1) || [ ! -f "$deb" ]; then
  tail -n 40 "$work/package.log" >&2
  echo "check_package: ./package failed" >&2
  exit 1
fi
echo "check_package: $deb ($(stat -c %s "$deb") bytes," \
  "Installed-Size $(dpkg-deb -f "$deb" Installed-Size) KiB)"

lintian --fail-on error,warning "$deb" || fail "lintian reports errors or warnings"

# The program, what a desktop shows of it, and the two documents every package carries.
expected=(usr/bin/tavorin-clock usr/share/applications/org.tavorin.clock.desktop
  usr/share/metainfo/org.tavorin.clock.metainfo.xml usr/share/man/man1/tavorin-clock.1.gz
  usr/share/doc/tavorin-clock/copyright usr/share/doc/tavorin-clock/changelog.gz)
for size in 16 24 32 48 64 128 256; do
  expected+=("usr/share/icons/hicolor/${size}x${size}/apps/org.tavorin.clock.png")
done
dpkg-deb --fsys-tarfile "$deb" | tar -t | grep -v '/$' | sed 's|^\./||' | sort >"$work/files"
printf '%s\n' "${expected[@]}" | sort | diff -u - "$work/files" ||
  fail "the package's files differ from the expected ones (- missing, + unexpected)"

# Library dependencies come from the binary; what running needs beyond them (the fonts that
# ./run installs, scripts/install-deps.sh's run set) is named by hand and must not be forgotten.
depends=$(dpkg-deb -f "$deb" Depends)
read -r -a run_set <<<"$(sed -n 's/^run=(\(.*\))$/\1/p' "$root/scripts/install-deps.sh")"
[ ${#run_set[@]} -gt 0 ] || fail "no run=(...) line in scripts/install-deps.sh"
for needed in libqt6widgets6 libpulse0 "${run_set[@]}"; do
  [[ "$depends" == *"$needed"* ]] || fail "Depends lacks $needed: $depends"
done

# Starts the program as a user would: --version without a display, then its panel on the desktop.
run_program() {
  local program=$1 version
  version=$(env -u DISPLAY -u WAYLAND_DISPLAY "$program" --version) ||
    fail "$program --version failed"
  [ "$version" = "tavorin clock $(dpkg-deb -f "$deb" Version)" ] ||
    fail "$program --version printed '$version' for package version $(dpkg-deb -f "$deb" Version)"
  "$panel_shows" "$program" || fail "$program did not show its panel"
}

if [ "${CI:-}" = true ] || [ "${TAVORIN_TEST_INSTALL_PACKAGE:-}" = 1 ]; then
  sudo=()
  [ "$(id -u)" -eq 0 ] || sudo=(sudo)
  apt() {
    "${sudo[@]}" env DEBIAN_FRONTEND=noninteractive \
      apt-get -y -qq -o DPkg::Lock::Timeout=300 "$@"
  }
  trap 'apt purge tavorin-clock >/dev/null 2>&1 || true; rm -rf "$work"' EXIT
  apt install "$deb" >"$work/apt.log" 2>&1 ||
    { cat "$work/apt.log" >&2; echo "check_package: apt-get install failed" >&2; exit 1; }
  dpkg-query -L tavorin-clock >"$work/installed"
  run_program /usr/bin/tavorin-clock
  apt purge tavorin-clock >"$work/apt.log" 2>&1 ||
    { cat "$work/apt.log" >&2; fail "apt-get purge failed"; }
  state=$(dpkg-query -W -f='${db:Status-Status}' tavorin-clock 2>/dev/null || true)
  case "$state" in
    "" | not-installed) ;;
    *) fail "after the purge dpkg still lists tavorin-clock as $state" ;;
  esac
  # Every file must be gone, and every folder that no other package shares.
  while IFS= read -r path; do
    [ "$path" = /. ] && continue
    if [ -d "$path" ] && [ ! -L "$path" ]; then
      dpkg-query -S "$path" >/dev/null 2>&1 || fail "left after the purge: $path/"
    elif [ -e "$path" ] || [ -L "$path" ]; then
      fail "left after the purge: $path"
    fi
  done <"$work/installed"
  how="installed, ran and purged"
else
  dpkg-deb -x "$deb" "$work/root"
  run_program "$work/root/usr/bin/tavorin-clock"
  how="unpacked and ran (CI=true or TAVORIN_TEST_INSTALL_PACKAGE=1 installs it)"
fi
[ $status -eq 0 ] && echo "check_package: $deb: $how"
exit $status
