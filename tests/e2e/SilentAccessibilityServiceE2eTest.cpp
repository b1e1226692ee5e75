// SPDX-FileCopyrightText: 2026 The tavorin clock developers
// SPDX-License-Identifier: MIT

// The real program beside an accessibility service that takes calls and answers late or never.
// Qt's bridge to screen readers would wait 25 s for each of two answers before the window shows.
#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <thread>

#include "Desktop.h"
#include "GadgetProcess.h"
#include "Painter.h"
#include "PanelOnScreen.h"
#include "PanelReading.h"
#include "ScratchFolder.h"
#include "StandInAccessibilityService.h"
#include "WaitUntil.h"

namespace tavorin::e2e {
namespace {

constexpr char kScreenReadersOff[] =
    "tavorin-clock: the accessibility service (org.a11y.Bus) does not answer: screen readers are "
    "off for this run\n";

std::size_t Occurrences(const std::string& text, const std::string& part) {
  std::size_t count = 0;
  for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1))
    ++count;
  return count;
}

TEST(SilentAccessibilityServiceE2e, TheWindowShowsAndTicksAtOnceAndScreenReadersAreSaidOffOnce) {
  Desktop desktop;
  if (!desktop.Available()) GTEST_SKIP() << "no X display: run through tests/e2e/with_desktop.sh";
  // "late": the answers come once the program has shown its window.
  for (const char* answer : {"silent", "late:3000"}) {
    SCOPED_TRACE(answer);
    StandInAccessibilityService service(answer);
    ASSERT_FALSE(service.BusAddress().empty()) << "the private bus or the stand-in did not start";
    TempFolder config;
    const std::string errorOutput = config.Path() + "/stderr";
    GadgetProcess gadget(config.Path(), {{"DBUS_SESSION_BUS_ADDRESS", service.BusAddress()}},
                         errorOutput);
    const auto window = desktop.FindClientOf(gadget.Pid(), 10000);
    ASSERT_TRUE(window) << "the window did not show: " << ReadBytes(errorOutput);

    // The clock runs: the panel's digits appear and its colon blinks.
    auto shown = [&] {
      const ClientGeometry client = desktop.Geometry(*window);
      return ReadPanel(CanvasFromGrab(desktop.Grab(client.x, client.y, kPanelWidth, kPanelHeight)))
          .digits;
    };
    std::string last = shown();
    int changes = 0;
    EXPECT_TRUE(WaitUntil(
        [&] {
          const std::string now = shown();
          if (now != last) ++changes;
          last = now;
          return changes >= 2;
        },
        10000, 20))
        << "the panel does not tick; last seen " << last;

    // Past the late answer, three seconds after the service took its name: said once, and
    // nothing more.
    std::this_thread::sleep_for(std::chrono::seconds(3));
    EXPECT_EQ(Occurrences(ReadBytes(errorOutput), kScreenReadersOff), 1u) << ReadBytes(errorOutput);
    EXPECT_EQ(Occurrences(ReadBytes(errorOutput), "ccessib"), 1u) << ReadBytes(errorOutput);
  }
}

}  // namespace
}  // namespace tavorin::e2e
