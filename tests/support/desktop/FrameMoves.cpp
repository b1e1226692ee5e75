// SPDX-FileCopyrightText: 2026 The tavorin clock developers
// SPDX-License-Identifier: MIT

#include "FrameMoves.h"

namespace tavorin::e2e {

FrameMoves::FrameMoves(const char* displayName) : display_(XOpenDisplay(displayName)) {
  if (display_ == nullptr) return;
  XSelectInput(display_, DefaultRootWindow(display_), SubstructureNotifyMask);
  XSync(display_, False);
}

FrameMoves::~FrameMoves() {
  if (display_) XCloseDisplay(display_);
}

void FrameMoves::TakeEvents() {
  XSync(display_, False);
  while (XPending(display_)) {
    XEvent event{};
    XNextEvent(display_, &event);
    if (event.type == CreateNotify) {
      const XCreateWindowEvent& made = event.xcreatewindow;
      TopLevel& window = topLevels_[made.window];
      window.at = {made.x, made.y};
      window.width = made.width;
      window.height = made.height;
    } else if (event.type == ConfigureNotify) {
      const XConfigureEvent& changed = event.xconfigure;
      TopLevel& window = topLevels_[changed.window];
      window.at = {changed.x, changed.y};
      window.width = changed.width;
      window.height = changed.height;
      if (window.shown) NoteSeen(window);
    } else if (event.type == MapNotify) {
      TopLevel& window = topLevels_[event.xmap.window];
      window.shown = true;
      NoteSeen(window);
    } else if (event.type == UnmapNotify) {
      topLevels_[event.xunmap.window].shown = false;
    }
  }
}

void FrameMoves::NoteSeen(TopLevel& window) {
  // KWin maps its frame as a single pixel at the screen's corner before it gives the frame its
  // place and size: nothing a user sees.
  if (window.width <= 1 && window.height <= 1) return;
  if (window.places.empty() || window.places.back() != window.at)
    window.places.push_back(window.at);
}

std::vector<Corner> FrameMoves::Of(Window client) {
  if (display_ == nullptr) return {};
  TakeEvents();
  // Up the window tree to the child of the root.
  Window outermost = client;
  for (;;) {
    Window root = 0, parent = 0;
    Window* children = nullptr;
    unsigned count = 0;
    if (!XQueryTree(display_, outermost, &root, &parent, &children, &count)) return {};
    if (children) XFree(children);
    if (parent == root || parent == None) break;
    outermost = parent;
  }
  const auto found = topLevels_.find(outermost);
  return found != topLevels_.end() ? found->second.places : std::vector<Corner>{};
}

}  // namespace tavorin::e2e
