// SPDX-FileCopyrightText: 2026 The tavorin clock developers
// SPDX-License-Identifier: MIT

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <thread>

#include "ProgramOnDesktop.h"
#include "Painter.h"
#include "PanelOnScreen.h"

namespace tavorin::e2e {
namespace {

class MainWindowE2e : public ProgramOnDesktop {
 protected:

};

TEST_F(MainWindowE2e, ShowsFixedPanelWindowOnTopAtDefaultPlace) {
  const ClientGeometry client = desktop.Geometry(window);
  EXPECT_EQ(client.width, 288);
  EXPECT_EQ(client.height, 132);

  // Outer top-left corner (the frame's) at the default place.
  // Left, right, top, bottom frame widths.
  const std::vector<long> extents = desktop.Cardinals(window, "_NET_FRAME_EXTENTS");
  ASSERT_EQ(extents.size(), 4u);
  EXPECT_EQ(client.x - extents[0], 250);
  EXPECT_EQ(client.y - extents[2], 180);
  EXPECT_GT(extents[2], 0) << "expected a title bar";

  const auto state = desktop.AtomList(window, "_NET_WM_STATE");
  EXPECT_NE(std::find(state.begin(), state.end(), "_NET_WM_STATE_ABOVE"), state.end());

  EXPECT_TRUE(desktop.AsksForNoCloseMinimiseOrMaximise(window));
  // The window manager offers neither maximising nor resizing. (openbox keeps its own close
  // and minimise actions whatever a window asks, so those are not checked here.)
  const auto actions = desktop.AtomList(window, "_NET_WM_ALLOWED_ACTIONS");
  for (const char* forbidden :
       {"_NET_WM_ACTION_MAXIMIZE_HORZ", "_NET_WM_ACTION_MAXIMIZE_VERT", "_NET_WM_ACTION_RESIZE"})
    EXPECT_EQ(std::find(actions.begin(), actions.end(), forbidden), actions.end()) << forbidden;

  EXPECT_EQ(desktop.Utf8Property(window, "_NET_WM_NAME"), "ZOTA 시계");
}

TEST_F(MainWindowE2e, ScreenShowsInitialPanelOutsideDigitCells) {
  const Canvas expected = InitialPanel();
  const ClientGeometry client = desktop.Geometry(window);
  // The first frame may still be on its way to the screen: look again for a short while.
  int mismatches = -1;
  for (int attempt = 0; attempt < 50 && mismatches != 0; ++attempt) {
    if (attempt) std::this_thread::sleep_for(std::chrono::milliseconds(100));
    mismatches = MismatchesOutsideDigitCells(
        desktop.Grab(client.x, client.y, kPanelWidth, kPanelHeight), expected);
  }
  EXPECT_EQ(mismatches, 0);
}

}  // namespace
}  // namespace tavorin::e2e
