// Measures the time from starting the program to its panel being on the screen: the window is
// mapped and the screen shows the start-up panel. Run inside tests/e2e/with_desktop.sh.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <vector>

#include "Desktop.h"
#include "GadgetProcess.h"
#include "Painter.h"
#include "PanelOnScreen.h"

using namespace tavorin;
using Clock = std::chrono::steady_clock;

namespace {

double OneStart(e2e::Desktop& desktop, const Canvas& expected) {
  e2e::TempFolder config;
  const auto start = Clock::now();
  e2e::GadgetProcess gadget(config.Path());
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

int main() {
  e2e::Desktop desktop;
  if (!desktop.Available()) {
    std::fprintf(stderr, "no X display: run inside tests/e2e/with_desktop.sh\n");
    return 1;
  }
  const Canvas expected = e2e::InitialPanel();
  std::vector<double> times;
  for (int run = 0; run < 7; ++run) {
    const double ms = OneStart(desktop, expected);
    if (ms < 0) {
      std::fprintf(stderr, "run %d: the panel never appeared\n", run);
      return 1;
    }
    times.push_back(ms);
  }
  std::sort(times.begin(), times.end());
  std::printf(
      "start to first painted frame over %zu runs: min %.0f ms, median %.0f ms, max %.0f ms\n",
      times.size(), times.front(), times[times.size() / 2], times.back());
  return 0;
}
