#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <set>
#include <utility>
#include <vector>

#include "ProgramOnDesktop.h"
#include "WaitUntil.h"

namespace tavorin::e2e {
namespace {

constexpr int kSeeMs = 10000;

// What the window manager and a user see of every window of the program: its icon, and where
// the dialogs open.
class WindowDressE2e : public ProgramOnDesktop {
 protected:

  // The dialog the menu item of `accessLetter` opens, titled `title`, once it has the keyboard.
  std::optional<Window> OpenFromMenu(const char* accessLetter, const char* title) {
    EXPECT_TRUE(desktop.WaitUntilActive(window, 5000)) << "the window never got the keyboard";
    const ClientGeometry client = desktop.Geometry(window);
    desktop.Click(client.x + 20, client.y + 20, 3);
    EXPECT_TRUE(desktop.WaitForPopupOf(gadget->Pid(), 10000)) << "no menu after the right-click";
    desktop.TypeKey(accessLetter);
    const auto dialog = desktop.FindClientOf(gadget->Pid(), 10000, title);
    EXPECT_TRUE(dialog) << "no " << title << " after the menu's " << accessLetter;
    if (dialog) {
      EXPECT_TRUE(desktop.WaitUntilActive(*dialog, 5000)) << title;
    }
    return dialog;
  }

  void Close(Window dialog) {
    desktop.TypeKey("Escape");
    EXPECT_TRUE(WaitUntil([&] { return !desktop.IsMapped(dialog); }, kSeeMs, 20));
  }

  // The sizes of the icons a window carries (_NET_WM_ICON: width, height, then its pixels).
  std::set<std::pair<long, long>> IconSizes(Window w) {
    const std::vector<long> icon = desktop.Cardinals(w, "_NET_WM_ICON");
    std::set<std::pair<long, long>> sizes;
    for (std::size_t at = 0; at + 2 <= icon.size(); at += 2 + icon[at] * icon[at + 1])
      sizes.emplace(icon[at], icon[at + 1]);
    return sizes;
  }

  // How far the centre of the window's frame (title bar and borders included) is from the
  // screen's, in x plus y; -1 while the window manager has not decorated it.
  int FrameOffCentre(Window w) {
    const std::vector<long> extents = desktop.Cardinals(w, "_NET_FRAME_EXTENTS");  // l, r, t, b
    if (extents.size() != 4) return -1;
    const ClientGeometry client = desktop.Geometry(w);
    const ClientGeometry screen = desktop.Geometry(desktop.Root());
    const int frameLeft = client.x - static_cast<int>(extents[0]);
    const int frameTop = client.y - static_cast<int>(extents[2]);
    const int frameWidth = client.width + static_cast<int>(extents[0] + extents[1]);
    const int frameHeight = client.height + static_cast<int>(extents[2] + extents[3]);
    return std::abs(2 * frameLeft + frameWidth - screen.width) / 2 +
           std::abs(2 * frameTop + frameHeight - screen.height) / 2;
  }

};

TEST_F(WindowDressE2e, EveryWindowCarriesTheProgramsIcon) {
  const std::set<std::pair<long, long>> sizes = {{16, 16}, {24, 24}, {32, 32},
                                                 {48, 48}, {64, 64}, {128, 128}};
  EXPECT_EQ(IconSizes(window), sizes) << "the panel's window";
  for (const auto& [letter, title] : {std::pair{"a", "About"}, std::pair{"s", "Setupbox"}}) {
    const auto dialog = OpenFromMenu(letter, title);
    ASSERT_TRUE(dialog);
    EXPECT_EQ(IconSizes(*dialog), sizes) << title;
    Close(*dialog);
  }
}

TEST_F(WindowDressE2e, DialogsOpenWithTheirFramesCentredOnTheScreen) {
  for (const auto& [letter, title] : {std::pair{"a", "About"}, std::pair{"s", "Setupbox"}}) {
    const auto dialog = OpenFromMenu(letter, title);
    ASSERT_TRUE(dialog);
    int offCentre = -1;
    EXPECT_TRUE(WaitUntil(
        [&] {
          offCentre = FrameOffCentre(*dialog);
          return offCentre >= 0 && offCentre <= 2;
        },
        kSeeMs, 20))
        << title << "'s frame is " << offCentre << " px off the screen's centre";
    Close(*dialog);
  }
}

}  // namespace
}  // namespace tavorin::e2e
