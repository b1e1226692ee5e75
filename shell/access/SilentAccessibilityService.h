// SPDX-FileCopyrightText: 2026 The tavorin clock developers
// SPDX-License-Identifier: MIT

#pragma once

#include <chrono>

namespace tavorin {

// Qt's bridge to screen readers asks the accessibility service (org.a11y.Bus on the session bus)
// for two properties when the first window shows, on the GUI thread, waiting up to 25 s for each
// answer: a service that takes calls and never answers holds the window back for most of a
// minute. This asks the service the same question first, waiting at most `patience`. When it
// gets no answer in time, it sends Qt's bridge to an accessibility bus address that leads nowhere,
// so that the bridge never asks the session bus, and says once on standard error that screen
// readers are off for this run. A service that answers, or none at all, is left to Qt (the
// bridge then asks, or watches for one to come). Call once, after the application object exists
// and before any window is shown.
void TurnScreenReadersOffIfTheirServiceIsSilent(std::chrono::milliseconds patience);

}  // namespace tavorin
