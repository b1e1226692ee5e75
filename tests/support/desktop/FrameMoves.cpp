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
      topLevels_[event.xcreatewindow.window].at = {event.xcreatewindow.x, event.xcreatewindow.y};
    } else if (event.type == ConfigureNotify) {
      TopLevel& window = topLevels_[event.xconfigure.window];
      window.at = {event.xconfigure.x, event.xconfigure.y};
      if (window.shown && window.places.back() != window.at) window.places.push_back(window.at);
    } else if (event.type == MapNotify) {
      TopLevel& window = topLevels_[event.xmap.window];
      window.shown = true;
      window.places.push_back(window.at);
    } else if (event.type == UnmapNotify) {
      topLevels_[event.xunmap.window].shown = false;
    }
  }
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
