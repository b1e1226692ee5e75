// SPDX-FileCopyrightText: 2026 The tavorin clock developers
// SPDX-License-Identifier: MIT

#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "ProgramOnDesktop.h"
#include "WaitUntil.h"

namespace tavorin::e2e {
namespace {

constexpr int kSeeMs = 10000;

// The value of `key` in the desktop entry at `path`; empty when it has none.
std::string DesktopEntryValue(const std::filesystem::path& path, const std::string& key) {
  std::ifstream entry(path);
  for (std::string line; std::getline(entry, line);)
    if (line.starts_with(key + "=")) return line.substr(key.size() + 1);
  return {};
}

// The two names of WM_CLASS: the instance and the class.
std::pair<std::string, std::string> WmClass(Desktop& desktop, Window w) {
  const std::string both = desktop.Utf8Property(w, "WM_CLASS");
  const std::size_t end = both.find('\0');
  if (end == std::string::npos) return {both, ""};
  return {both.substr(0, end), std::string(both.c_str() + end + 1)};
}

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

// A desktop finds the installed program's entry, its name and its icon, for the window by its
// WM_CLASS: the entry's StartupWMClass, or else the entry's own name. Started through a link of
// another name, the window keeps it.
TEST_F(WindowDressE2e, TheWindowNamesTheDesktopEntry) {
  const std::filesystem::path entry = TAVORIN_DESKTOP_ENTRY;
  const std::string entryName = entry.stem().string();
  const std::string startupClass = DesktopEntryValue(entry, "StartupWMClass");
  EXPECT_EQ(DesktopEntryValue(entry, "Icon"), entryName);
  const auto matches = [&](const std::pair<std::string, std::string>& wmClass) {
    if (!startupClass.empty())
      return wmClass.first == startupClass || wmClass.second == startupClass;
    return wmClass.first == entryName || wmClass.second == entryName;
  };

  const auto started = WmClass(desktop, window);
  EXPECT_TRUE(matches(started)) << "WM_CLASS \"" << started.first << "\", \"" << started.second
                                << "\" for the entry " << entryName << " (StartupWMClass "
                                << startupClass << ")";

  TempFolder links, otherConfig;
  const std::string link = links.Path() + "/zota";
  ASSERT_EQ(::symlink(TAVORIN_EXE, link.c_str()), 0);
  GadgetProcess byLink(otherConfig.Path(), {}, {}, link);
  const auto linked = desktop.FindClientOf(byLink.Pid(), 10000);
  ASSERT_TRUE(linked) << "no window when started as " << link;
  EXPECT_EQ(WmClass(desktop, *linked), started) << "started as " << link;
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
