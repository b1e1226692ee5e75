// SPDX-FileCopyrightText: 2026 The tavorin clock developers
// SPDX-License-Identifier: MIT

// What a blind user hears: Orca, reading the real program through AT-SPI, speaks the panel's
// mode and time when it takes the focus, a countdown's start and its end once each, and reaches
// the four faces as actions. The witness is Orca's own record of every line it speaks.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <optional>
#include <regex>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "Desktop.h"
#include "GadgetProcess.h"
#include "RunProcess.h"
#include "ScreenReader.h"
#include "WaitUntil.h"

namespace tavorin::e2e {
namespace {

using namespace std::chrono_literals;

// Orca on a loaded machine takes seconds to start and to follow an event (over 15 s seen, with two
// busy loops beside the test run).
constexpr int kStartMs = 60000;
constexpr int kHearMs = 30000;

// What pyatspi, as any assistive tool, finds on the focused panel: its role, then its actions.
constexpr char kListActions[] = R"(
import pyatspi, sys
def find(node):
    if node is None:
        return None
    if node.getRole() == pyatspi.ROLE_PANEL and node.getState().contains(pyatspi.STATE_FOCUSABLE):
        return node
    for child in node:
        found = find(child)
        if found:
            return found
for app in pyatspi.Registry.getDesktop(0):
    if app is not None and app.name == 'tavorin clock 1.00':
        panel = find(app)
        action = panel.queryAction()
        print(panel.getRoleName())
        print(' '.join(action.getName(i) for i in range(action.nActions)))
        if len(sys.argv) > 1:
            names = [action.getName(i) for i in range(action.nActions)]
            print(action.doAction(names.index(sys.argv[1])))
)";

class ScreenReaderE2e : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!desktop.Available()) GTEST_SKIP() << "no X display: run through tests/e2e/with_desktop.sh";
    if (std::system("command -v orca >/dev/null && command -v xdotool >/dev/null") != 0)
      GTEST_SKIP() << "orca or xdotool is missing (scripts/install-deps.sh test installs them)";
    // A 3-second countdown, English menus.
    std::ofstream(config.Path() + "/win.ini") << "[tavorin]\nCOUNTDOWN=3\nHANGULMODE=0\n";
  }

  void StartReader() {
    reader.emplace();
    ASSERT_TRUE(reader->WaitUntilOn(kStartMs)) << reader->DebugOutput();
  }

  void StartProgram() {
    gadget.emplace(config.Path());
    const auto found = desktop.FindClientOf(gadget->Pid(), 10000);
    ASSERT_TRUE(found) << "the program's window never appeared";
    window = *found;
    ASSERT_TRUE(desktop.WaitUntilActive(window, 5000)) << "the window never got the keyboard";
  }

  // Runs pyatspi on the program's panel: its role, its actions, and what doing `action` returned.
  std::vector<std::string> PanelThroughPyatspi(const std::string& action = {}) {
    // Debian's Python, which has pyatspi.
    std::vector<std::string> argv = {"/usr/bin/python3", "-c", kListActions};
    if (!action.empty()) argv.push_back(action);
    const ProcessResult r = RunProcess(argv, {}, 30s);
    EXPECT_EQ(r.exitCode, 0) << r.err;
    std::vector<std::string> lines;
    std::istringstream out(r.out);
    for (std::string line; std::getline(out, line);) lines.push_back(line);
    return lines;
  }

  // The lines spoken after the first `after` that contain `text`.
  std::vector<std::string> SpokenWith(const std::string& text, std::size_t after) {
    std::vector<std::string> found;
    const std::vector<std::string> spoken = reader->Spoken();
    for (std::size_t i = after; i < spoken.size(); ++i)
      if (spoken[i].find(text) != std::string::npos) found.push_back(spoken[i]);
    return found;
  }

  std::string AllSpoken() {
    std::string all;
    for (const std::string& line : reader->Spoken()) all += "  " + line + "\n";
    return all;
  }

  Desktop desktop;
  TempFolder config;
  std::optional<ScreenReader> reader;
  std::optional<GadgetProcess> gadget;
  Window window = 0;
};

TEST_F(ScreenReaderE2e, SpeaksTheFocusedPanelACountdownsStartAndEndAndReachesItsFaces) {
  StartReader();
  StartProgram();

  // The panel takes the focus with the window: its name and role, then its mode and the time.
  ASSERT_TRUE(reader->WaitToSpeak("NORMAL, ", 0, kHearMs)) << AllSpoken();
  EXPECT_FALSE(SpokenWith("ZOTA CLOCK panel", 0).empty()) << AllSpoken();
  const std::vector<std::string> focus = SpokenWith("NORMAL, ", 0);
  EXPECT_TRUE(std::regex_search(focus.front(), std::regex("NORMAL, [0-2][0-9]:[0-5][0-9]")))
      << focus.front();

  // Key 4 starts the countdown; its start is spoken, then its end, once each.
  const std::size_t beforeKey = reader->Spoken().size();
  desktop.TypeKey("4");
  ASSERT_TRUE(reader->WaitToSpeak("RACING, 0:0", beforeKey, kHearMs)) << AllSpoken();
  ASSERT_TRUE(reader->WaitToSpeak("RACING, ended", beforeKey, kHearMs)) << AllSpoken();
  std::this_thread::sleep_for(2s);  // time to speak anything it should not
  const std::vector<std::string> racing = SpokenWith("RACING", beforeKey);
  ASSERT_EQ(racing.size(), 2u) << AllSpoken();
  EXPECT_TRUE(std::regex_search(racing[0], std::regex("RACING, 0:0[0-3] left"))) << racing[0];
  EXPECT_NE(racing[1].find("RACING, ended"), std::string::npos) << racing[1];

  // The four faces are actions any assistive tool can do; STOP does what its press does.
  EXPECT_EQ(PanelThroughPyatspi(), (std::vector<std::string>{"panel", "STOP SLOW NORMAL RACING"}));
  const std::size_t beforeAction = reader->Spoken().size();
  EXPECT_EQ(PanelThroughPyatspi("STOP"),
            (std::vector<std::string>{"panel", "STOP SLOW NORMAL RACING", "True"}));
  EXPECT_TRUE(reader->WaitToSpeak("STOP, 0:00", beforeAction, kHearMs)) << AllSpoken();
}

TEST_F(ScreenReaderE2e, TheProgramWorksOnWhenTheScreenReaderAndItsBusGoAway) {
  StartReader();
  StartProgram();
  ASSERT_TRUE(reader->WaitToSpeak("NORMAL, ", 0, kHearMs)) << AllSpoken();

  reader->Stop();  // Orca killed, and the AT-SPI bus with it
  desktop.TypeKey("4");
  // The RACING bar turns red.
  const ClientGeometry client = desktop.Geometry(window);
  EXPECT_TRUE(WaitUntil(
      [&] { return desktop.Grab(client.x + 190, client.y + 122, 1, 1).front() == 0xFF0000u; }, 5000,
      50))
      << "key 4 did nothing once the screen reader had gone";
  EXPECT_EQ(gadget->WaitForExit(0), -1) << "the program ended with the screen reader";
}

}  // namespace
}  // namespace tavorin::e2e
