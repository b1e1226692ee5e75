// SPDX-FileCopyrightText: 2026 The tavorin clock developers
// SPDX-License-Identifier: MIT

#pragma once

namespace tavorin {

// Ends the process at once with `status`, without running destructors or exit handlers, for a
// program whose display is gone: Qt's exit() would run them under a window that no longer exists.
// A sanitizer build first checks for leaks, as it does when a program ends normally.
[[noreturn]] void EndAtOnce(int status);

}  // namespace tavorin
