// SPDX-FileCopyrightText: 2026 The tavorin clock developers
// SPDX-License-Identifier: MIT

// Starts the program at the path given on the test desktop, as a user would start an installed
// copy, and waits until its window shows the panel as painted at start-up. Exit status 0 when
// it does; 1, with what was seen instead, when it does not.
#include <cstdio>
#include <optional>
#include <string>

#include "Desktop.h"
#include "GadgetProcess.h"
#include "Painter.h"
#include "PanelOnScreen.h"
#include "WaitUntil.h"

using namespace tavorin;
using namespace tavorin::e2e;

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: %s PROGRAM\n", argv[0]);
    return 2;
  }
  Desktop desktop;
  if (!desktop.Available()) {
    std::fprintf(stderr, "panel_shows: no X display (run through tests/e2e/with_desktop.sh)\n");
    return 1;
  }
  TempFolder config;
  GadgetProcess gadget(config.Path(), {}, {}, argv[1]);
  const std::optional<Window> window = desktop.FindClientOf(gadget.Pid(), 20000);
  if (!window) {
    std::fprintf(stderr, "panel_shows: %s showed no window\n", argv[1]);
    return 1;
  }
  const ClientGeometry client = desktop.Geometry(*window);
  if (client.width != kPanelWidth || client.height != kPanelHeight) {
    std::fprintf(stderr, "panel_shows: the window is %dx%d, not the panel's %dx%d\n", client.width,
                 client.height, kPanelWidth, kPanelHeight);
    return 1;
  }
  const Canvas expected = InitialPanel();
  int mismatches = -1;
  // The first frame may still be on its way to the screen.
  const bool shown = WaitUntil(
      [&] {
        mismatches = MismatchesOutsideDigitCells(
            desktop.Grab(client.x, client.y, kPanelWidth, kPanelHeight), expected);
        return mismatches == 0;
      },
      5000, 100);
  if (!shown) {
    std::fprintf(stderr, "panel_shows: %d pixels of the window differ from the panel\n",
                 mismatches);
    return 1;
  }
  std::printf("panel_shows: %s shows its panel\n", argv[1]);
  return 0;
}
