// SPDX-FileCopyrightText: 2026 The tavorin clock developers
// SPDX-License-Identifier: MIT

#pragma once

#include <sys/types.h>

#include <string>

#include "GadgetProcess.h"

namespace tavorin::e2e {

// A Wayland session of our own: the weston compositor on its headless backend with XWayland,
// in a private runtime folder, stopped when the object goes. Several can run side by side.
class WestonSession {
 public:
  WestonSession();
  ~WestonSession();
  WestonSession(const WestonSession&) = delete;
  WestonSession& operator=(const WestonSession&) = delete;

  // Whether the compositor came up with its X display.
  bool Running() const { return !xDisplay_.empty(); }
  const std::string& RuntimeDir() const { return runtime_.Path(); }
  const std::string& WaylandDisplay() const { return waylandDisplay_; }
  const std::string& XDisplay() const { return xDisplay_; }  // ":N", served by XWayland
  const std::string& Log() const { return log_; }

 private:
  TempFolder runtime_;
  std::string waylandDisplay_ = "wayland-tavorin";
  std::string xDisplay_;
  std::string log_;
  pid_t pid_ = -1;
};

}  // namespace tavorin::e2e
