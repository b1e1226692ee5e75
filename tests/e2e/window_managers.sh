#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The tavorin clock developers
# SPDX-License-Identifier: MIT
# Runs the window's end-to-end tests (its place from win.ini, Close after a move, a place off
# every monitor, on top and its toggle, the birthday starts, the dialogs centred) under each
# window manager other than openbox, which runs every test: their placement, frames and stacking
# differ.   window_managers.sh BUILD_FOLDER [WINDOW_MANAGER...]   (mutter xfwm4 kwin by default)
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
build=$1
shift
wms=("$@")
[ ${#wms[@]} -gt 0 ] || wms=(mutter xfwm4 kwin)
filter='MainWindowE2e.ShowsFixed*:SettingsMenuE2e.WinIniPlaces*:SettingsMenuE2e.AlwaysOnTop*'
filter+=':BirthdayAboutE2e.StartedOnTheBirthday*:BirthdayAboutE2e.AtMidnight*'
filter+=':WindowDressE2e.Dialogs*:WindowPlaceE2e.*'
status=0
for wm in "${wms[@]}"; do
  "$here/with_desktop.sh" --wm "$wm" "$build/tests/e2e/e2e_tests" --gtest_filter="$filter" \
    --gtest_brief=1 || status=1
done
exit $status
