// SPDX-FileCopyrightText: 2026 The tavorin clock developers
// SPDX-License-Identifier: MIT

// Two copies of the program on one win.ini, started at once and closed one right after the other.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "Desktop.h"
#include "GadgetProcess.h"
#include "Painter.h"
#include "PanelOnScreen.h"
#include "ScratchFolder.h"
#include "WaitUntil.h"

namespace tavorin::e2e {
namespace {

int Count(const std::string& text, const std::string& part) {
  int n = 0;
  for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++n;
  return n;
}

TEST(TwoPrograms, StartedAtOnceAndClosedTogetherLeaveOneWholeWinIni) {
  Desktop desktop;
  if (!desktop.Available()) GTEST_SKIP() << "no X display: run through tests/e2e/with_desktop.sh";
  if (std::system("command -v xdotool >/dev/null") != 0) GTEST_SKIP() << "xdotool is missing";
  TempFolder config;
  const std::string winIni = config.Path() + "/win.ini";
  WriteBytes(winIni, "[fonts]\nsize=9\n\n[tavorin]\nSX=40\nSY=40\nCOUNTDOWN=45\n\n[end]\n");

  GadgetProcess first(config.Path());
  GadgetProcess second(config.Path());
  std::vector<Window> windows;
  for (GadgetProcess* gadget : {&first, &second}) {
    const auto found = desktop.FindClientOf(gadget->Pid(), 20000);
    ASSERT_TRUE(found) << "a window never appeared";
    windows.push_back(*found);
  }
  // Both read the same place; the second is moved aside so that each can be clicked.
  ASSERT_EQ(std::system(("xdotool windowmove " + std::to_string(windows[1]) + " 500 300").c_str()),
            0);
  ASSERT_TRUE(WaitUntil([&] { return desktop.Geometry(windows[1]).x >= 450; }, 10000, 20));

  for (Window w : windows) {
    ASSERT_TRUE(WaitUntil(
        [&] {
          const ClientGeometry client = desktop.Geometry(w);
          return MismatchesOutsideDigitCells(
                     desktop.Grab(client.x, client.y, kPanelWidth, kPanelHeight), InitialPanel()) ==
                 0;
        },
        10000, 20))
        << "a panel was never painted";
  }

  // Close from each one's menu, the second straight after the first. A right-click that comes
  // before the window manager has settled the moved window may open no menu: it is repeated.
  for (Window w : windows) {
    const pid_t pid = w == windows[0] ? first.Pid() : second.Pid();
    bool menu = false;
    for (int attempt = 0; attempt < 3 && !menu; ++attempt) {
      const ClientGeometry client = desktop.Geometry(w);
      desktop.Click(client.x + 20, client.y + 20, 3);
      menu = desktop.WaitForPopupOf(pid, 3000);
    }
    ASSERT_TRUE(menu) << "no menu after the right-click";
    desktop.TypeKey("c");
  }
  EXPECT_EQ(first.WaitForExit(10000), 0);
  EXPECT_EQ(second.WaitForExit(10000), 0);

  const std::string written = ReadBytes(winIni);
  EXPECT_EQ(Count(written, "[tavorin]"), 1) << written;
  for (const char* key : {"\nSX=", "\nSY=", "\nCOUNTDOWN=", "\nCODEPAGE=", "\nSND1=", "\nSND2=",
                          "\nHANGULMODE=", "\nALWAYTOP="})
    EXPECT_EQ(Count(written, key), 1) << key << " in\n" << written;
  EXPECT_EQ(written.rfind("[fonts]\nsize=9\n\n[tavorin]\n", 0), 0u) << written;
  EXPECT_NE(written.find("\n[end]\n"), std::string::npos) << written;
  // Nothing of either write is left beside the file.
  for (const auto& entry : std::filesystem::directory_iterator(config.Path()))
    EXPECT_FALSE(entry.path().filename().string().starts_with(".win.ini.tmp-")) << entry.path();
}

}  // namespace
}  // namespace tavorin::e2e
