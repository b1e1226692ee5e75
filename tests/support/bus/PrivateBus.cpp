// SPDX-FileCopyrightText: 2026 The tavorin clock developers
// SPDX-License-Identifier: MIT

#include "PrivateBus.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>

namespace tavorin::e2e {

pid_t StartAndReadLine(const std::vector<std::string>& argv,
                       const std::vector<std::pair<std::string, std::string>>& env,
                       std::string& line) {
  std::vector<char*> args;
  // The pointers borrow the strings of `argv`, which outlive the call; execvp needs the null entry
  // pushed next to end the list.
  for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
  args.push_back(nullptr);
  int out[2];
  if (pipe(out) != 0) return -1;
  const pid_t pid = fork();
  if (pid == 0) {
    // The child's standard output becomes the pipe's write end, so the first line it prints
    // reaches the parent.
    dup2(out[1], STDOUT_FILENO);
    // A bus's complaints about its file limit and the like are no test's business.
    const int quiet = open("/dev/null", O_WRONLY);
    if (quiet >= 0) dup2(quiet, STDERR_FILENO);
    close(out[0]);
    close(out[1]);
    for (const auto& [name, value] : env) setenv(name.c_str(), value.c_str(), 1);
    execvp(args[0], args.data());
    // Reached only when execvp failed; _exit leaves the stdio buffers and exit handlers copied
    // from the parent alone.
    _exit(127);
  }
  // Without closing its own write end, the parent would never see end of file when the child dies
  // early, only the poll timeout.
  close(out[1]);
  line.clear();
  pollfd readable{out[0], POLLIN, 0};
  char c = 0;
  while (poll(&readable, 1, 10000) == 1 && read(out[0], &c, 1) == 1 && c != '\n') line += c;
  close(out[0]);
  // Anything short of a full line counts as failure: the child is killed and reaped. A failed fork
  // leaves pid at -1, which comes back unchanged.
  if (c != '\n' && pid > 0) {
    kill(pid, SIGKILL);
    waitpid(pid, nullptr, 0);
    return -1;
  }
  return pid;
}

pid_t StartPrivateBus(std::string& address) {
  // --nofork keeps the daemon in the forked child, so the pid returned is the daemon's own, and
  // --print-address=1 writes the address as that first line.
  return StartAndReadLine(
      {"dbus-daemon", "--session", "--nofork", "--nopidfile", "--print-address=1"}, {}, address);
}

void StopProcess(pid_t pid) {
  // Passed on, -1 would make kill signal every process it may reach and 0 the whole process group.
  if (pid <= 0) return;
  kill(pid, SIGTERM);
  waitpid(pid, nullptr, 0);
}

}  // namespace tavorin::e2e
