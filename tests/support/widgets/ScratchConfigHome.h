// SPDX-FileCopyrightText: 2026 The tavorin clock developers
// SPDX-License-Identifier: MIT

#pragma once

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>

#include "ScratchFolder.h"

namespace tavorin {

// Points XDG_CONFIG_HOME at a fresh folder while it lives, so that a test reads and writes a
// win.ini of its own and never the user's.
class ScratchConfigHome {
 public:
  ScratchConfigHome() {
    if (const char* previous = std::getenv("XDG_CONFIG_HOME")) previous_ = previous;
    ::setenv("XDG_CONFIG_HOME", folder_.Path().c_str(), 1);
  }
  ~ScratchConfigHome() {
    if (previous_)
      ::setenv("XDG_CONFIG_HOME", previous_->c_str(), 1);
    else
      ::unsetenv("XDG_CONFIG_HOME");
  }
  ScratchConfigHome(const ScratchConfigHome&) = delete;
  ScratchConfigHome& operator=(const ScratchConfigHome&) = delete;

  std::filesystem::path WinIni() const { return folder_.Path() / "win.ini"; }

 private:
  ScratchFolder folder_;
  std::optional<std::string> previous_;
};

}  // namespace tavorin
