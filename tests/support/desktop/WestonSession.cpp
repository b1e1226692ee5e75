// SPDX-FileCopyrightText: 2026 The tavorin clock developers
// SPDX-License-Identifier: MIT

#include "WestonSession.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>
#include <regex>
#include <sstream>

#include "WaitUntil.h"

namespace tavorin::e2e {

// Starts weston in a forked child with a private XDG_RUNTIME_DIR and its output sent to /dev/null.
// It then polls the compositor's log every 50 ms until the log names the X display XWayland
// listens on, the child has exited, or 20 s pass. That display is what Running() reports. pid_
// keeps the child's id unless fork failed or the child was reaped here, and the destructor stops
// only a positive pid_.
WestonSession::WestonSession() : log_(runtime_.Path() + "/weston.log") {
  pid_ = fork();
  // On fork failure pid_ is negative and xDisplay_ stays empty, so Running() is false and the
  // destructor does nothing.
  if (pid_ < 0) return;
  if (pid_ == 0) {
    setenv("XDG_RUNTIME_DIR", runtime_.Path().c_str(), 1);
    // The child must not inherit the displays of the session the tests run in.
    unsetenv("DISPLAY");
    unsetenv("WAYLAND_DISPLAY");
    const int quiet = open("/dev/null", O_WRONLY);
    dup2(quiet, STDOUT_FILENO);
    dup2(quiet, STDERR_FILENO);
    const std::string socket = "--socket=" + waylandDisplay_;
    const std::string log = "--log=" + log_;
    execlp("weston", "weston", "--backend=headless-backend.so", "--xwayland", socket.c_str(),
           "--width=1280", "--height=1024", "--idle-time=0", log.c_str(),
           static_cast<char*>(nullptr));
    // Reached only when execlp fails; the parent's wait then reaps this exit.
    _exit(127);
  }
  // weston names the X display it listens on once XWayland is ready to be started.
  const std::regex listening("xserver listening on display (:[0-9]+)");
  WaitUntil(
      [&] {
        std::ifstream file(log_);
        std::stringstream text;
        text << file.rdbuf();
        const std::string all = text.str();
        std::smatch match;
        if (std::regex_search(all, match, listening)) xDisplay_ = match[1];
        // A child that exited before naming a display is reaped here. Setting pid_ to -1 ends the
        // wait and leaves the destructor nothing to stop.
        if (!Running() && waitpid(pid_, nullptr, WNOHANG) == pid_) pid_ = -1;  // it gave up
        return Running() || pid_ < 0;
      },
      20000, 50);
}

WestonSession::~WestonSession() {
  if (pid_ <= 0) return;
  kill(pid_, SIGTERM);
  // weston gets 5 s to leave after SIGTERM; otherwise it is killed and reaped without a time
  // limit.
  if (!WaitUntil([&] { return waitpid(pid_, nullptr, WNOHANG) == pid_; }, 5000, 20)) {
    kill(pid_, SIGKILL);
    waitpid(pid_, nullptr, 0);
  }
}

}  // namespace tavorin::e2e
