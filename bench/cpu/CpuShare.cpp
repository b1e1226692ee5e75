// What the program costs while it runs, in each of its states, side by side with a reference
// window that repaints the whole panel every 10 ms: its share of one CPU core together with the X
// server that shows it, and its wake-ups per second (all threads). Ends with the program's peak
// resident memory. Run inside tests/e2e/with_desktop.sh; the argument is the seconds measured in
// each state (60 unless given).
#include <X11/Xlib.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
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

// Where the faces are pressed, from the panel's top-left corner.
constexpr int kFaceY = 118, kStopX = 60, kSlowX = 104, kRacingX = 193;
constexpr const char* kFakeTime = "/usr/lib/x86_64-linux-gnu/faketime/libfaketime.so.1";

std::string ReadAll(const std::filesystem::path& path) {
  std::ifstream in(path);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Time the threads of a process have spent on a CPU so far, in nanoseconds (the scheduler's own
// account, far finer than the clock ticks of /proc/PID/stat).
double CpuNs(pid_t pid) {
  double total = 0;
  std::error_code error;
  for (const auto& task :
       std::filesystem::directory_iterator("/proc/" + std::to_string(pid) + "/task", error)) {
    total += std::atof(ReadAll(task.path() / "schedstat").c_str());
  }
  return total;
}

// A number from a "Name:   value" line of a /proc status file; 0 when absent.
long long StatusField(const std::filesystem::path& status, const std::string& name) {
  std::istringstream lines(ReadAll(status));
  for (std::string line; std::getline(lines, line);) {
    if (line.starts_with(name + ":")) return std::atoll(line.c_str() + name.size() + 1);
  }
  return 0;
}

// Every time a thread of the process has gone to sleep or been taken off the CPU so far.
long long ContextSwitches(pid_t pid) {
  long long total = 0;
  std::error_code error;
  for (const auto& task :
       std::filesystem::directory_iterator("/proc/" + std::to_string(pid) + "/task", error)) {
    total += StatusField(task.path() / "status", "voluntary_ctxt_switches") +
             StatusField(task.path() / "status", "nonvoluntary_ctxt_switches");
  }
  return total;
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

struct Cost {
  double program;  // % of one core
  double server;   // % of one core
  double wakeUps;  // per second
};

Cost Measure(pid_t program, pid_t server, std::chrono::seconds span) {
  const double program0 = CpuNs(program), server0 = CpuNs(server);
  const long long switches0 = ContextSwitches(program);
  const auto start = std::chrono::steady_clock::now();
  std::this_thread::sleep_for(span);
  const double seconds =
      std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  const auto share = [&](double ns) { return 100.0 * ns / 1e9 / seconds; };
  return {share(CpuNs(program) - program0), share(CpuNs(server) - server0),
          static_cast<double>(ContextSwitches(program) - switches0) / seconds};
}

void Report(const char* state, Cost c, std::optional<double> reference) {
  std::printf("%-30s %8.3f %8.3f %8.3f", state, c.program, c.server, c.program + c.server);
  if (reference && *reference > 0)
    std::printf(" %9.3f", (c.program + c.server) / *reference);
  else
    std::printf(" %9s", "-");
  std::printf(" %10.2f\n", c.wakeUps);
  std::fflush(stdout);
}

// A started program with its window on the screen.
class Shown {
 public:
  Shown(e2e::Desktop& desktop, const std::string& winIni,
        std::vector<std::pair<std::string, std::string>> env = {}, const std::string& program = {})
      : desktop_(desktop) {
    if (!winIni.empty()) std::ofstream(std::filesystem::path(config_.Path()) / "win.ini") << winIni;
    process_.emplace(config_.Path(), std::move(env), "", program);
    window_ = desktop.FindClientOf(process_->Pid(), 20000);
    if (!window_) {
      std::fprintf(stderr, "the window never appeared\n");
      std::exit(1);
    }
    // Past the start-up work: the window mapped and painted, the first ticks done.
    std::this_thread::sleep_for(3s);
  }

  pid_t Pid() const { return process_->Pid(); }
  void Press(int x, int y) {
    const e2e::ClientGeometry g = desktop_.Geometry(*window_);
    desktop_.Click(g.x + x, g.y + y, 1);
    std::this_thread::sleep_for(1s);
  }

 private:
  e2e::Desktop& desktop_;
  e2e::TempFolder config_;
  std::optional<e2e::GadgetProcess> process_;
  std::optional<Window> window_;
};

}  // namespace

int main(int argc, char** argv) {
  e2e::Desktop desktop;
  const pid_t server = XServerPid();
  if (!desktop.Available() || server <= 0) {
    std::fprintf(stderr, "no X display: run inside tests/e2e/with_desktop.sh\n");
    return 1;
  }
  const std::chrono::seconds span{argc > 1 ? std::atoi(argv[1]) : 60};
  const std::string reference =
      (std::filesystem::path(argv[0]).parent_path() / "whole_panel_every_10ms").string();

  std::printf(
      "%ld s in each state, %% of one core        program  X server together  /reference"
      "  wake-ups/s\n",
      static_cast<long>(span.count()));
  double referenceShare = 0;
  {
    Shown whole(desktop, "", {}, reference);
    const Cost c = Measure(whole.Pid(), server, span);
    referenceShare = c.program + c.server;
    Report("reference: whole panel/10 ms", c, std::nullopt);
  }
  long long peakKiB = 0;
  {
    // Both sounds off, a countdown long enough to outlast the measurement.
    Shown gadget(desktop, "[tavorin]\nCOUNTDOWN=599\n");
    Report("clock (NORMAL)", Measure(gadget.Pid(), server, span), referenceShare);
    gadget.Press(kSlowX, kFaceY);
    Report("SLOW", Measure(gadget.Pid(), server, span), referenceShare);
    gadget.Press(kStopX, kFaceY);
    Report("STOP after its reset", Measure(gadget.Pid(), server, span), referenceShare);
    gadget.Press(kRacingX, kFaceY);
    Report("countdown (RACING)", Measure(gadget.Pid(), server, span), referenceShare);
    peakKiB = StatusField("/proc/" + std::to_string(gadget.Pid()) + "/status", "VmHWM");
  }
  {
    Shown gadget(desktop, "[tavorin]\nCOUNTDOWN=1\n");
    gadget.Press(kRacingX, kFaceY);
    std::this_thread::sleep_for(2s);  // past its end
    Report("ended countdown", Measure(gadget.Pid(), server, span), referenceShare);
  }
  if (std::filesystem::exists(kFakeTime)) {
    // The date is April 22 for this program only; its clock runs on from there.
    Shown gadget(desktop, "",
                 {{"LD_PRELOAD", kFakeTime},
                  {"FAKETIME", "@2027-04-22 10:00:00"},
                  {"FAKETIME_DONT_FAKE_MONOTONIC", "1"}});
    Report("birthday (clock, April 22)", Measure(gadget.Pid(), server, span), referenceShare);
  } else {
    std::printf("birthday: not measured, %s is missing\n", kFakeTime);
  }
  std::printf("peak resident memory of the program (VmHWM, after the countdown): %.1f MiB\n",
              static_cast<double>(peakKiB) / 1024.0);
  return 0;
}
