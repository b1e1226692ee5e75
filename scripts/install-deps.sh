#!/usr/bin/env bash
# Installs the Debian packages that building ("build"), testing ("test"), running ("run") or
# building the Debian package ("package") need, skipping those already present. Uses sudo when
# not run as root.
set -euo pipefail

build=(cmake ninja-build g++ pkg-config qt6-base-dev qt6-multimedia-dev qt6-qpa-plugins
  libgtest-dev libgmock-dev libbenchmark-dev libx11-dev libxcb1-dev)
test=(xvfb openbox xdotool x11-utils libxtst-dev pulseaudio pulseaudio-utils tzdata
  dbus clang libclang-rt-14-dev fonts-nanum fonts-liberation faketime libfaketime
  desktop-file-utils appstream weston xwayland qt6-wayland strace)
run=(fonts-nanum fonts-liberation)
# What packaging/debian/control's Build-Depends and dpkg-buildpackage ask for.
package=(build-essential debhelper dpkg-dev fakeroot cmake ninja-build pkg-config qt6-base-dev
  qt6-multimedia-dev libx11-dev libxcb1-dev)

case "${1:-run}" in
  build) wanted=("${build[@]}") ;;
  test) wanted=("${build[@]}" "${test[@]}" "${package[@]}" lintian) ;;
  run) wanted=("${build[@]}" "${run[@]}") ;;
  package) wanted=("${package[@]}") ;;
  *) echo "usage: $0 build|test|run|package" >&2; exit 2 ;;
esac

missing=()
for pkg in "${wanted[@]}"; do
  dpkg-query -W -f='${Status}' "$pkg" 2>/dev/null | grep -q "install ok installed" || missing+=("$pkg")
done
[ ${#missing[@]} -eq 0 ] && exit 0

echo "Installing: ${missing[*]}"
sudo=()
[ "$(id -u)" -eq 0 ] || sudo=(sudo)
export DEBIAN_FRONTEND=noninteractive
"${sudo[@]}" apt-get update -qq
"${sudo[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
