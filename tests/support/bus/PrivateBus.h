// SPDX-FileCopyrightText: 2026 The tavorin clock developers
// SPDX-License-Identifier: MIT

#pragma once

#include <sys/types.h>

#include <string>
#include <utility>
#include <vector>

namespace tavorin::e2e {

// Starts `argv` (found on PATH) with the extra environment variables given and its error output
// silenced, and returns its pid once it has printed its first line, which goes into `line`; -1
// if it did not within 10 s (it is then killed). The way a private bus daemon tells its address
// and a stand-in service says it is ready.
pid_t StartAndReadLine(const std::vector<std::string>& argv,
                       const std::vector<std::pair<std::string, std::string>>& env,
                       std::string& line);

// Starts a private bus daemon (of the session kind, whatever bus it plays); its pid, or -1 when it
// did not start, and its address in `address`.
pid_t StartPrivateBus(std::string& address);

// Ends a process started so (SIGTERM) and waits for it; nothing for a pid of 0 or less.
void StopProcess(pid_t pid);

}  // namespace tavorin::e2e
