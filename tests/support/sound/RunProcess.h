// SPDX-FileCopyrightText: 2026 The tavorin clock developers
// SPDX-License-Identifier: MIT

#pragma once

#include <chrono>
#include <string>
#include <utility>
#include <vector>

namespace tavorin::e2e {

struct ProcessResult {
  int exitCode = -1;  // -1 if it had to be killed or did not exit normally
  std::string out;
  std::string err;
};

// Runs a program to its end, with extra environment variables, and collects what it printed.
// A program still running after `limit` is killed: it hangs, and that is a failure.
ProcessResult RunProcess(const std::vector<std::string>& argv,
                         const std::vector<std::pair<std::string, std::string>>& env,
                         std::chrono::milliseconds limit);

}  // namespace tavorin::e2e
