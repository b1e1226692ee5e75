// Measures the whole program's share of one CPU core over 10 s, in the clock and during a
// countdown, together with the X server that shows it. Run inside tests/e2e/with_desktop.sh.
#include <X11/Xlib.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>

#include "Desktop.h"
#include "GadgetProcess.h"
#include "Painter.h"
#include "PanelOnScreen.h"

using namespace tavorin;
using namespace std::chrono_literals;

namespace {

// User plus system CPU time of a process so far, in clock ticks.
long long CpuTicks(pid_t pid) {
  std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
  std::string text((std::istreambuf_iterator<char>(stat)), std::istreambuf_iterator<char>());
  // Fields after the command name, which sits in parentheses and may hold spaces.
  std::istringstream rest(text.substr(text.rfind(')') + 2));
  std::string field;
  long long utime = 0, stime = 0;
  for (int i = 3; i <= 15 && rest >> field; ++i) {
    if (i == 14) utime = std::stoll(field);
    if (i == 15) stime = std::stoll(field);
  }
  return utime + stime;
}

// The X server at the other end of our own connection to $DISPLAY.
pid_t XServerPid() {
  Display* display = XOpenDisplay(nullptr);
  if (!display) return -1;
  ucred peer{};
  socklen_t size = sizeof peer;
  const int got = getsockopt(ConnectionNumber(display), SOL_SOCKET, SO_PEERCRED, &peer, &size);
  XCloseDisplay(display);
  return got == 0 ? peer.pid : -1;
}

struct Share {
  double program;
  double server;
};

Share Measure(pid_t program, pid_t server, std::chrono::seconds span) {
  const double ticksPerSecond = static_cast<double>(sysconf(_SC_CLK_TCK));
  const long long program0 = CpuTicks(program), server0 = CpuTicks(server);
  const auto start = std::chrono::steady_clock::now();
  std::this_thread::sleep_for(span);
  const double seconds =
      std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  return {100.0 * static_cast<double>(CpuTicks(program) - program0) / ticksPerSecond / seconds,
          100.0 * static_cast<double>(CpuTicks(server) - server0) / ticksPerSecond / seconds};
}

void Report(const char* what, Share s) {
  std::printf("%-28s program %5.2f %%  X server %5.2f %%  together %5.2f %% of one core\n", what,
              s.program, s.server, s.program + s.server);
}

}  // namespace

int main() {
  e2e::Desktop desktop;
  const pid_t server = XServerPid();
  if (!desktop.Available() || server <= 0) {
    std::fprintf(stderr, "no X display: run inside tests/e2e/with_desktop.sh\n");
    return 1;
  }
  e2e::TempFolder config;  // no win.ini: countdown start 300, both sounds off
  e2e::GadgetProcess gadget(config.Path());
  const auto window = desktop.FindClientOf(gadget.Pid(), 20000);
  if (!window) {
    std::fprintf(stderr, "the program's window never appeared\n");
    return 1;
  }
  const Canvas initial = e2e::InitialPanel();
  for (int i = 0; i < 200; ++i) {
    const e2e::ClientGeometry g = desktop.Geometry(*window);
    if (e2e::MismatchesOutsideDigitCells(desktop.Grab(g.x, g.y, kPanelWidth, kPanelHeight),
                                         initial) == 0)
      break;
    std::this_thread::sleep_for(50ms);
  }
  std::this_thread::sleep_for(2s);  // past start-up work
  Report("clock (NORMAL), 10 s:", Measure(gadget.Pid(), server, 10s));

  const e2e::ClientGeometry g = desktop.Geometry(*window);
  desktop.Click(g.x + 193, g.y + 118, 1);  // the RACING face
  std::this_thread::sleep_for(1s);
  const auto racingBar = desktop.Grab(g.x + 190, g.y + 122, 1, 1);
  if (racingBar.empty() || racingBar[0] != 0xFF0000u) {
    std::fprintf(stderr, "the RACING press did not start a countdown\n");
    return 1;
  }
  Report("countdown (RACING), 10 s:", Measure(gadget.Pid(), server, 10s));
  return 0;
}
