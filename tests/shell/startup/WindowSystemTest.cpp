// SPDX-FileCopyrightText: 2026 The tavorin clock developers
// SPDX-License-Identifier: MIT

#include <gtest/gtest.h>

#include <string>

#include "PlatformChoice.h"
#include "WholeScale.h"

namespace tavorin {
namespace {

TEST(WindowSystemTest, ChoosesX11WheneverThereIsAnXDisplayAndKeepsTheUsersChoice) {
  const struct {
    const char* qpaPlatform;
    const char* display;
    const char* waylandDisplay;
    std::string platform;
  } cases[] = {
      {nullptr, ":0", nullptr, "xcb"},
      {nullptr, ":0", "wayland-0", "xcb;wayland"},  // a Wayland session with XWayland
      {"", ":0", "wayland-0", "xcb;wayland"},       // set but empty counts as not set
      {nullptr, "", "wayland-0", "wayland"},
      {nullptr, nullptr, "wayland-0", "wayland"},
      {"wayland", ":0", "wayland-0", ""},
      {"offscreen", nullptr, nullptr, ""},
      {nullptr, nullptr, nullptr, ""},  // Qt's own choice and its own message
  };
  for (const auto& c : cases)
    EXPECT_EQ(ChoosePlatform(c.qpaPlatform, c.display, c.waylandDisplay), c.platform)
        << (c.qpaPlatform ? c.qpaPlatform : "-") << " " << (c.display ? c.display : "-") << " "
        << (c.waylandDisplay ? c.waylandDisplay : "-");
}

TEST(WindowSystemTest, ScaleFactorsBecomeWholeMultiples) {
  const struct {
    const char* given;
    const char* whole;
  } cases[] = {
      {"1", "1"},
      {"1.25", "1"},
      {"1.5", "2"},
      {"1.75", "2"},
      {"2", "2"},
      {"2.5", "3"},
      {"0.5", "1"},
      {"0.25", "1"},  // never below 1
      {"1.5;1.25", "2;1"},
      {"HDMI-1=1.5;DP-2=2.75", "HDMI-1=2;DP-2=3"},
      {"big", "big"},  // not a number: Qt warns about it as usual
      {"1.5x", "1.5x"},
      {"-2", "-2"},
      {"inf", "inf"},
      {"nan", "nan"},
      {"", ""},
  };
  for (const auto& c : cases) EXPECT_EQ(WholeScaleFactors(c.given), c.whole) << c.given;
}

}  // namespace
}  // namespace tavorin
