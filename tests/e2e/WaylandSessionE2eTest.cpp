// SPDX-FileCopyrightText: 2026 The tavorin clock developers
// SPDX-License-Identifier: MIT

#include <gtest/gtest.h>

#include <signal.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "Desktop.h"
#include "GadgetProcess.h"
#include "WaitUntil.h"
#include "WestonSession.h"

namespace tavorin::e2e {
namespace {

// The exact line the program writes to stderr on the Wayland path. The tests count it: none is
// expected under XWayland, and exactly one when there is no usable X display.
const std::string kWaylandNotice =
    "tavorin-clock: running on Wayland: place and stacking are left to the compositor\n";

// Reads the whole file at `path`. If the file does not exist yet, nothing is inserted and the
// result is empty, so a poll that runs before the program has written anything simply finds no
// notice.
std::string ReadAll(const std::string& path) {
  std::ifstream file(path);
  std::stringstream text;
  text << file.rdbuf();
  return text.str();
}

// The search resumes one character after each hit, so overlapping matches are counted too: "aa"
// occurs twice in "aaa".
int Occurrences(const std::string& text, const std::string& part) {
  int count = 0;
  for (auto at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++count;
  return count;
}

// Each test gets a fresh weston session, an empty config folder and its own stderr file. SetUp
// stops the test with weston's log if the compositor is not running.
class WaylandSessionE2e : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(weston.Running()) << "weston did not start:\n" << ReadAll(weston.Log());
  }

  // The variables a Wayland session gives its programs, with `display` as DISPLAY;
  // QT_QPA_PLATFORM is left to the program.
  std::vector<std::pair<std::string, std::string>> SessionEnv(const std::string& display) const {
    return {{"XDG_RUNTIME_DIR", weston.RuntimeDir()},
            {"WAYLAND_DISPLAY", weston.WaylandDisplay()},
            {"XDG_SESSION_TYPE", "wayland"},
            {"DISPLAY", display},
            {"QT_QPA_PLATFORM", ""}};
  }

  WestonSession weston;
  TempFolder config;
  // The program's stderr is collected in this file inside the config folder, and tests read it
  // back to look for the notice.
  std::string errors = config.Path() + "/stderr";
};

TEST_F(WaylandSessionE2e, WithXWaylandTheWindowIsAnX11ClientAsOnX11) {
  // Here DISPLAY points at XWayland, so the program should take its X11 path.
  GadgetProcess gadget(config.Path(), SessionEnv(weston.XDisplay()), errors);
  Desktop xwayland(weston.XDisplay().c_str());
  ASSERT_TRUE(xwayland.Available());
  const auto window = xwayland.FindWindowOf(gadget.Pid(), 20000);
  ASSERT_TRUE(window) << "no X11 window of the program on XWayland; it said:\n" << ReadAll(errors);

  const ClientGeometry client = xwayland.Geometry(*window);
  EXPECT_EQ(client.width, 288);
  EXPECT_EQ(client.height, 132);
  EXPECT_EQ(xwayland.Utf8Property(*window, "_NET_WM_NAME"), "ZOTA 시계");
  // Asked to stay on top as on X11: by the Motif hints' missing window functions, and by the
  // above state wherever the window manager offers one (weston's offers none).
  EXPECT_TRUE(xwayland.AsksForNoCloseMinimiseOrMaximise(*window));
  const auto supported = xwayland.AtomList(xwayland.Root(), "_NET_SUPPORTED");
  if (std::find(supported.begin(), supported.end(), "_NET_WM_STATE_ABOVE") != supported.end()) {
    const auto state = xwayland.AtomList(*window, "_NET_WM_STATE");
    EXPECT_NE(std::find(state.begin(), state.end(), "_NET_WM_STATE_ABOVE"), state.end());
  }
  // On the X11 path the Wayland notice must never be printed.
  EXPECT_EQ(Occurrences(ReadAll(errors), kWaylandNotice), 0);
}

TEST_F(WaylandSessionE2e, WithOnlyWaylandItRunsSaysSoOnceAndEndsCleanlyOnSigterm) {
  GadgetProcess gadget(config.Path(), SessionEnv(""), errors);
  // Polls every 50 ms for up to 20 s until the notice appears.
  ASSERT_TRUE(
      WaitUntil([&] { return Occurrences(ReadAll(errors), kWaylandNotice) > 0; }, 20000, 50))
      << "no notice; it said:\n"
      << ReadAll(errors);
  // Still running a while later, and the notice not repeated.
  EXPECT_EQ(gadget.WaitForExit(1500), -1) << ReadAll(errors);
  // WaitForExit returning -1 above means the program was still running after 1.5 s. The notice
  // must still appear only once.
  EXPECT_EQ(Occurrences(ReadAll(errors), kWaylandNotice), 1) << ReadAll(errors);

  // The program must end with status 0 on SIGTERM.
  kill(gadget.Pid(), SIGTERM);
  EXPECT_EQ(gadget.WaitForExit(10000), 0) << ReadAll(errors);
  // The config folder starts empty, so any win.ini here could only have been written by the
  // program.
  EXPECT_FALSE(std::filesystem::exists(config.Path() + "/win.ini"))
      << "only Close from the menu writes the settings";
}

TEST_F(WaylandSessionE2e, AnXDisplayThatIsGoneFallsBackToWayland) {
  // No X server answers on this display, so the program must give up on X11 and print the Wayland
  // notice exactly once.
  GadgetProcess gadget(config.Path(), SessionEnv(":64999"), errors);
  EXPECT_TRUE(
      WaitUntil([&] { return Occurrences(ReadAll(errors), kWaylandNotice) == 1; }, 20000, 50))
      << ReadAll(errors);
  EXPECT_EQ(gadget.WaitForExit(1000), -1) << ReadAll(errors);
}

}  // namespace
}  // namespace tavorin::e2e
