// SPDX-FileCopyrightText: 2026 The tavorin clock developers
// SPDX-License-Identifier: MIT

#pragma once

#include <X11/Xlib.h>

#include <map>
#include <vector>

#include "Desktop.h"

namespace tavorin::e2e {

// Notes, from the moment it is made, every place each top-level window (a window manager's
// frame, or a window without one) takes on the screen while it is shown: what a user would have
// seen the window do, including moves too short to catch by looking now and then.
class FrameMoves {
 public:
  explicit FrameMoves(const char* displayName = nullptr);
  ~FrameMoves();
  FrameMoves(const FrameMoves&) = delete;
  FrameMoves& operator=(const FrameMoves&) = delete;

  // The places, in order, that the outer window round client window `client` has taken while
  // shown, the first being where it was shown.
  std::vector<Corner> Of(Window client);

 private:
  struct TopLevel {
    Corner at;
    int width = 0;
    int height = 0;
    bool shown = false;
    std::vector<Corner> places;
  };

  void TakeEvents();
  // Where `window` stands now, as a place the user saw, unless it is the same as the last one.
  static void NoteSeen(TopLevel& window);

  Display* display_ = nullptr;
  std::map<Window, TopLevel> topLevels_;
};

}  // namespace tavorin::e2e
