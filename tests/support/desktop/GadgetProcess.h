// SPDX-FileCopyrightText: 2026 The tavorin clock developers
// SPDX-License-Identifier: MIT

#pragma once

#include <sys/types.h>

#include <string>
#include <utility>
#include <vector>

namespace tavorin::e2e {

// The real program, started as a child process with its own configuration folder, never with
// the right to change the machine's clock.
class GadgetProcess {
 public:
  // Starts the program (or `program`, when named) with XDG_CONFIG_HOME set to `configHome` and
  // the extra variables given; its error output goes to the file `errorOutput` when one is named.
  GadgetProcess(const std::string& configHome,
                std::vector<std::pair<std::string, std::string>> extraEnv = {},
                const std::string& errorOutput = {}, const std::string& program = {});
  ~GadgetProcess();  // kills the program if it still runs
  GadgetProcess(const GadgetProcess&) = delete;
  GadgetProcess& operator=(const GadgetProcess&) = delete;

  pid_t Pid() const { return pid_; }
  // Waits up to `timeoutMs` for the program to end; its exit status, or -1 if it still runs.
  int WaitForExit(int timeoutMs);

 private:
  pid_t pid_ = -1;
  bool exited_ = false;
};

// A fresh empty folder under /tmp, removed with its contents when the object goes.
class TempFolder {
 public:
  TempFolder();
  ~TempFolder();
  const std::string& Path() const { return path_; }

 private:
  std::string path_;
};

}  // namespace tavorin::e2e
