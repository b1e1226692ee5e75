#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The tavorin clock developers
# SPDX-License-Identifier: MIT
# Installs the Debian packages that building ("build"), testing ("test"), running ("run") or
# building the Debian package ("package") need, skipping those already present. Uses sudo when
# not run as root. The Debian package's build needs what packaging/debian/control names; apt
# reads that list from there.
set -euo pipefail

build=(cmake ninja-build g++ pkg-config qt6-base-dev libpulse-dev qt6-qpa-plugins
  libgtest-dev libgmock-dev libbenchmark-dev libx11-dev libxcb1-dev)
test=(xvfb openbox xdotool x11-utils libxtst-dev pulseaudio pulseaudio-utils pipewire
  pipewire-pulse wireplumber tzdata
  dbus clang libclang-rt-14-dev fonts-nanum fonts-liberation faketime libfaketime
  desktop-file-utils appstream weston xwayland qt6-wayland strace
  orca speech-dispatcher at-spi2-core python3-pyatspi mutter xfwm4 kwin-x11 kwin-style-breeze)
run=(fonts-nanum fonts-liberation)
packaging=$(cd "$(dirname "$0")/../packaging" && pwd)

build_deps=no
case "${1:-run}" in
  build) wanted=("${build[@]}") ;;
  test) wanted=("${build[@]}" "${test[@]}" build-essential lintian) build_deps=yes ;;
  run) wanted=("${build[@]}" "${run[@]}") ;;
  package) wanted=(build-essential) build_deps=yes ;;
  *) echo "usage: $0 build|test|run|package" >&2; exit 2 ;;
esac

missing=()
for pkg in "${wanted[@]}"; do
  dpkg-query -W -f='${Status}' "$pkg" 2>/dev/null | grep -q "install ok installed" || missing+=("$pkg")
done
if [ $build_deps = yes ] && dpkg-checkbuilddeps "$packaging/debian/control" 2>/dev/null; then
  build_deps=no
fi
[ ${#missing[@]} -eq 0 ] && [ $build_deps = no ] && exit 0

sudo=()
[ "$(id -u)" -eq 0 ] || sudo=(sudo)
export DEBIAN_FRONTEND=noninteractive
"${sudo[@]}" apt-get update -qq
if [ ${#missing[@]} -gt 0 ]; then
  echo "Installing: ${missing[*]}"
  "${sudo[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi
if [ $build_deps = yes ]; then
  echo "Installing the Debian package's build dependencies"
  "${sudo[@]}" apt-get build-dep -y -qq --no-install-recommends "$packaging"
fi
