// SPDX-FileCopyrightText: 2026 The tavorin clock developers
// SPDX-License-Identifier: MIT

#pragma once

namespace tavorin {

// What the birthday means for the main window, told as it happens so that the core drives it
// without knowing the window toolkit; the window decides how it looks.
class WindowLook {
 public:
  virtual ~WindowLook() = default;
  // The first tick on 22 April: the picture shows beside the panel and the caption greets.
  virtual void BirthdayBegan() = 0;
  // The first tick on another day after it: the panel alone and the ordinary caption again.
  virtual void BirthdayEnded() = 0;
};

}  // namespace tavorin
