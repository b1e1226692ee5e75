// SPDX-FileCopyrightText: 2026 The tavorin clock developers
// SPDX-License-Identifier: MIT

// Measures the time from starting the program to its panel being on the screen: the window is
// mapped and the screen shows the start-up panel. Run inside tests/e2e/with_desktop.sh.
// An argument puts something strange where win.ini belongs before each start:
//   fifo     a named pipe nobody writes to
//   device   a link to /dev/zero
//   sparse   a 1 GiB file, mostly holes
//   growing  a file another program keeps appending to
// or starts the program beside an accessibility service that takes calls and never answers:
//   silent-access
#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "Desktop.h"
#include "GadgetProcess.h"
#include "Painter.h"
#include "PanelOnScreen.h"
#include "StandInAccessibilityService.h"

using namespace tavorin;
using Clock = std::chrono::steady_clock;

namespace {

// The argument that starts the program beside a silent accessibility service.
constexpr std::string_view kSilentAccess = "silent-access";

// A program that appends to the file about 4 MB a second until it is killed.
pid_t StartAppending(const std::string& path) {
  const pid_t writer = fork();
  if (writer != 0) return writer;
  const int file = open(path.c_str(), O_WRONLY | O_CREAT | O_APPEND, 0644);
  std::string lines;
  while (lines.size() < 4096) lines += "[other]\nkey=value\n";
  for (;;) {
    if (write(file, lines.data(), lines.size()) < 0) _exit(1);
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
}

// Puts the strange thing at `path`; the process id of a writer to kill afterwards, or 0.
pid_t PutAt(const std::string& path, std::string_view strange) {
  if (strange == "fifo") mkfifo(path.c_str(), 0600);
  if (strange == "device") std::filesystem::create_symlink("/dev/zero", path);
  if (strange == "sparse") {
    std::FILE* file = std::fopen(path.c_str(), "w");
    std::fputs("[tavorin]\nSX=250\nSY=180\n", file);
    std::fclose(file);
    std::filesystem::resize_file(path, std::uintmax_t{1} << 30);
  }
  return strange == "growing" ? StartAppending(path) : 0;
}

double OneStart(e2e::Desktop& desktop, const Canvas& expected, std::string_view strange) {
  e2e::TempFolder config;
  const pid_t writer = PutAt(config.Path() + "/win.ini", strange);
  struct StopWriter {
    pid_t pid;
    ~StopWriter() {
      if (pid <= 0) return;
      kill(pid, SIGKILL);
      waitpid(pid, nullptr, 0);
    }
  } stopWriter{writer};
  std::optional<e2e::StandInAccessibilityService> silentService;
  std::vector<std::pair<std::string, std::string>> env;
  if (strange == kSilentAccess) {
    silentService.emplace("silent");
    if (silentService->BusAddress().empty()) return -1;
    env.emplace_back("DBUS_SESSION_BUS_ADDRESS", silentService->BusAddress());
  }
  const auto start = Clock::now();
  e2e::GadgetProcess gadget(config.Path(), env);
  const auto window = desktop.FindClientOf(gadget.Pid(), 20000);
  if (!window) return -1;
  while (Clock::now() - start < std::chrono::seconds(20)) {
    const e2e::ClientGeometry g = desktop.Geometry(*window);
    if (e2e::MismatchesOutsideDigitCells(desktop.Grab(g.x, g.y, kPanelWidth, kPanelHeight),
                                         expected) == 0)
      return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
  }
  return -1;
}

}  // namespace

int main(int argc, char** argv) {
  const std::string_view strange = argc > 1 ? argv[1] : "";
  if (!strange.empty() && strange != "fifo" && strange != "device" && strange != "sparse" &&
      strange != "growing" && strange != kSilentAccess) {
    std::fprintf(stderr, "usage: first_frame_time [fifo|device|sparse|growing|silent-access]\n");
    return 2;
  }
  e2e::Desktop desktop;
  if (!desktop.Available()) {
    std::fprintf(stderr, "no X display: run inside tests/e2e/with_desktop.sh\n");
    return 1;
  }
  const Canvas expected = e2e::InitialPanel();
  std::vector<double> times;
  for (int run = 0; run < 7; ++run) {
    const double ms = OneStart(desktop, expected, strange);
    if (ms < 0) {
      std::fprintf(stderr, "run %d: the panel never appeared\n", run);
      return 1;
    }
    times.push_back(ms);
  }
  std::sort(times.begin(), times.end());
  const std::string beside = strange.empty() ? ""
                             : strange == kSilentAccess
                                 ? " beside a silent accessibility service"
                                 : std::string(" with win.ini a ").append(strange);
  std::printf(
      "start to first painted frame%s over %zu runs: min %.0f ms, median %.0f ms, max %.0f ms\n",
      beside.c_str(), times.size(), times.front(), times[times.size() / 2], times.back());
  return 0;
}
