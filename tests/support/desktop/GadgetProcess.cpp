// SPDX-FileCopyrightText: 2026 The tavorin clock developers
// SPDX-License-Identifier: MIT

#include "GadgetProcess.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <stdexcept>

#include "WaitUntil.h"

namespace tavorin::e2e {

GadgetProcess::GadgetProcess(const std::string& configHome,
                             std::vector<std::pair<std::string, std::string>> extraEnv,
                             const std::string& errorOutput, const std::string& program) {
  pid_ = fork();
  if (pid_ < 0) throw std::runtime_error("fork failed");
  if (pid_ == 0) {
    if (!errorOutput.empty()) {
      const int file = open(errorOutput.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
      if (file < 0 || dup2(file, STDERR_FILENO) < 0) _exit(127);
      close(file);
    }
    setenv("XDG_CONFIG_HOME", configHome.c_str(), 1);
    for (const auto& [name, value] : extraEnv) setenv(name.c_str(), value.c_str(), 1);
    // The program under test may never change the machine's clock: run as root, it starts
    // without CAP_SYS_TIME in its bounding and inheritable sets, so it cannot have it at all.
    const char* path = program.empty() ? TAVORIN_EXE : program.c_str();
    if (geteuid() == 0)
      execlp("setpriv", "setpriv", "--bounding-set", "-sys_time", "--inh-caps", "-sys_time", "--",
             path, static_cast<char*>(nullptr));
    else
      execl(path, path, static_cast<char*>(nullptr));
    _exit(127);
  }
}

GadgetProcess::~GadgetProcess() {
  if (!exited_ && pid_ > 0) {
    kill(pid_, SIGKILL);
    waitpid(pid_, nullptr, 0);
  }
}

int GadgetProcess::WaitForExit(int timeoutMs) {
  int status = 0;
  exited_ = WaitUntil([&] { return waitpid(pid_, &status, WNOHANG) == pid_; }, timeoutMs, 20);
  if (!exited_) return -1;
  return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

TempFolder::TempFolder() {
  char name[] = "/tmp/tavorin-e2e-XXXXXX";
  if (!mkdtemp(name)) throw std::runtime_error("mkdtemp failed");
  path_ = name;
}

TempFolder::~TempFolder() {
  std::error_code ignored;
  std::filesystem::remove_all(path_, ignored);
}

}  // namespace tavorin::e2e
