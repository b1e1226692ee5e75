#include <gtest/gtest.h>

#include <algorithm>

#include "Desktop.h"
#include "GadgetProcess.h"
#include "Painter.h"
#include "PanelOnScreen.h"
#include "ScratchFolder.h"
#include "WaitUntil.h"

namespace tavorin::e2e {
namespace {

struct Corner {
  int x;
  int y;
  bool operator==(const Corner&) const = default;
};

// How long the screen is watched for a change a user would see at once.
constexpr int kSeeMs = 5000;

// The real program over a win.ini of its own, looked at and worked from outside.
class SettingsMenuE2e : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!desktop.Available()) GTEST_SKIP() << "no X display: run through tests/e2e/with_desktop.sh";
  }

  std::string WinIniPath() const { return config.Path() + "/win.ini"; }

  // Starts the program over `winIni` (none when empty) and waits for its window.
  void Start(const std::string& winIni) {
    gadget.reset();
    std::filesystem::remove(WinIniPath());
    if (!winIni.empty()) WriteBytes(WinIniPath(), winIni);
    gadget.emplace(config.Path());
    FindWindow();
  }

  // The window is looked up again after each style change, which may give it a new X window.
  void FindWindow() {
    const auto found = desktop.FindClientOf(gadget->Pid(), 10000);
    ASSERT_TRUE(found) << "the program's window never appeared";
    window = *found;
  }

  // The frame's outer top-left corner, where the settings place the window.
  Corner OuterCorner() {
    const ClientGeometry client = desktop.Geometry(window);
    const std::vector<long> extents = desktop.Cardinals(window, "_NET_FRAME_EXTENTS");
    if (extents.size() != 4) return {client.x, client.y};
    return {client.x - static_cast<int>(extents[0]), client.y - static_cast<int>(extents[2])};
  }

  bool StaysOnTop() {
    const auto state = desktop.AtomList(window, "_NET_WM_STATE");
    return std::find(state.begin(), state.end(), "_NET_WM_STATE_ABOVE") != state.end();
  }

  // Right-click on the panel's background (no button face there), then an item's access letter.
  // The window is first let finish its picture and take the keyboard, as a user would see it.
  void ChooseFromMenu(const char* accessLetter) {
    ASSERT_TRUE(WaitUntil([&] { return PanelShowsItsPicture(); }, kSeeMs, 20))
        << "panel not painted";
    ASSERT_TRUE(desktop.WaitUntilActive(window, 5000)) << "the window never got the keyboard";
    const ClientGeometry client = desktop.Geometry(window);
    desktop.Click(client.x + 20, client.y + 20, 3);
    ASSERT_TRUE(desktop.WaitForPopupOf(gadget->Pid(), 10000)) << "no menu after the right-click";
    desktop.TypeKey(accessLetter);
  }

  bool PanelShowsItsPicture() {
    const ClientGeometry client = desktop.Geometry(window);
    return MismatchesOutsideDigitCells(desktop.Grab(client.x, client.y, kPanelWidth, kPanelHeight),
                                       InitialPanel()) == 0;
  }

  TempFolder config;
  Desktop desktop;
  std::optional<GadgetProcess> gadget;
  Window window = 0;
};

TEST_F(SettingsMenuE2e, WinIniPlacesTheWindowAndChoosesCaptionAndStacking) {
  const struct {
    const char* winIni;
    Corner corner;
    const char* caption;
    bool above;
  } cases[] = {
      {"[tavorin]\nSX=100\nSY=60\nHANGULMODE=0\nALWAYTOP=0\n", {100, 60}, "ZOTA CLOCK", false},
      {"[other]\r\nSX=1\r\n[Tavorin]\r\nsx = 0x20\r\nSY=$C8\r\n", {32, 200}, "ZOTA 시계", true},
      {"[tavorin]\nSX=-40\nSY=300\n", {-40, 300}, "ZOTA 시계", true},
  };
  for (const auto& c : cases) {
    Start(c.winIni);
    EXPECT_EQ(OuterCorner(), c.corner) << c.winIni;
    EXPECT_EQ(desktop.Utf8Property(window, "_NET_WM_NAME"), c.caption) << c.winIni;
    EXPECT_EQ(StaysOnTop(), c.above) << c.winIni;
  }
}

TEST_F(SettingsMenuE2e, AlwaysOnTopTwiceKeepsThePlaceAndThePicture) {
  Start("[tavorin]\nSX=120\nSY=90\n");
  ASSERT_TRUE(StaysOnTop());
  for (const bool above : {false, true}) {
    ChooseFromMenu("t");
    EXPECT_TRUE(WaitUntil(
        [&] {
          FindWindow();
          return StaysOnTop() == above;
        },
        kSeeMs, 20))
        << "on top should now be " << above;
    EXPECT_TRUE(desktop.IsMapped(window));
    EXPECT_EQ(OuterCorner(), (Corner{120, 90}));
    EXPECT_TRUE(WaitUntil([&] { return PanelShowsItsPicture(); }, kSeeMs, 20));
  }
}

TEST_F(SettingsMenuE2e, CloseByItsAccessLetterEndsTheProgramAndWritesWinIni) {
  Start("; other programs\n[fonts]\nsize=9\n\n[tavorin]\nSX=100\nSY=60\nCOUNTDOWN=45\n\n[end]\n");
  ChooseFromMenu("c");
  EXPECT_EQ(gadget->WaitForExit(5000), 0);
  EXPECT_EQ(ReadBytes(WinIniPath()),
            "; other programs\n[fonts]\nsize=9\n\n[tavorin]\nSX=100\nSY=60\nCOUNTDOWN=45\n"
            "CODEPAGE=9\nSND1=0\nSND2=0\nHANGULMODE=1\nALWAYTOP=1\n\n[end]\n");
}

}  // namespace
}  // namespace tavorin::e2e
