// SPDX-FileCopyrightText: 2026 The tavorin clock developers
// SPDX-License-Identifier: MIT

#pragma once

class QCoreApplication;

namespace tavorin {

// SIGTERM, SIGINT and SIGHUP end the event loop normally instead of killing the process mid-way:
// the program then ends as it does when its window goes away, writing no settings.
void QuitOnTerminationSignals(QCoreApplication& app);

}  // namespace tavorin
