// SPDX-FileCopyrightText: 2026 The tavorin clock developers
// SPDX-License-Identifier: MIT

#pragma once

#include <string>

struct xcb_connection_t;

namespace tavorin {

// What decides which display the window system reaches; null for a variable that is not set.
struct DisplayEnvironment {
  const char* qpaPlatform = nullptr;  // QT_QPA_PLATFORM, as the program is about to start Qt
  const char* display = nullptr;
  const char* waylandDisplay = nullptr;
  const char* waylandSocket = nullptr;
  const char* runtimeDir = nullptr;  // XDG_RUNTIME_DIR, where a Wayland display's socket is

  static DisplayEnvironment OfThisProcess();
};

// Qt ends the process with an abort when its window-system plugin cannot connect. Before the
// application object exists this tries each window system Qt is about to try (X11 and Wayland;
// other platforms are left to Qt), in Qt's order, and stops at the first that answers.
class DisplayProbe {
 public:
  explicit DisplayProbe(const DisplayEnvironment& environment);
  ~DisplayProbe();
  DisplayProbe(const DisplayProbe&) = delete;
  DisplayProbe& operator=(const DisplayProbe&) = delete;

  // One line naming every display tried when none answered; empty when one did.
  const std::string& UnreachableMessage() const { return message_; }

  // Closes the connection to the X server that answered. Call once Qt has its own: an X server
  // whose last client leaves resets itself (Xvfb, a bare Xorg), and a connection made during the
  // reset fails.
  void Release();

 private:
  std::string message_;
  xcb_connection_t* x_ = nullptr;
};

}  // namespace tavorin
