// SPDX-FileCopyrightText: 2026 The tavorin clock developers
// SPDX-License-Identifier: MIT

#pragma once

#include <X11/Xlib.h>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace tavorin::e2e {

// A window's client area in root coordinates.
struct ClientGeometry {
  int x = 0;
  int y = 0;
  int width = 0;
  int height = 0;
};

// A point in root coordinates.
struct Corner {
  int x = 0;
  int y = 0;
  bool operator==(const Corner&) const = default;
};

// The X display the tests run on, seen from outside the program like a user's tools would.
class Desktop {
 public:
  // Opens `displayName`, by default $DISPLAY; Available() tells whether that worked.
  explicit Desktop(const char* displayName = nullptr);
  ~Desktop();
  Desktop(const Desktop&) = delete;
  Desktop& operator=(const Desktop&) = delete;

  bool Available() const { return display_ != nullptr; }
  Window Root() const { return DefaultRootWindow(display_); }

  // The managed top-level window of process `pid`, once the window manager lists it; with a
  // `name`, the one of that title.
  std::optional<Window> FindClientOf(int pid, int timeoutMs, const char* name = nullptr);
  // A mapped window of process `pid` among the top-level windows and their children (the
  // frames of a window manager that keeps no client list), once there is one.
  std::optional<Window> FindWindowOf(int pid, int timeoutMs);
  ClientGeometry Geometry(Window w);
  // The outer top-left corner of the window manager's frame round `w` (of `w` itself when the
  // window manager gives no frame extents): the place win.ini gives.
  Corner OuterCorner(Window w);
  // A property of 32-bit items (cardinals, window ids, hint words); empty when absent.
  std::vector<long> Cardinals(Window w, const char* property);
  std::vector<std::string> AtomList(Window w, const char* property);
  // Whether the window's Motif hints give its functions and leave out close, minimise and
  // maximise (and "all").
  bool AsksForNoCloseMinimiseOrMaximise(Window w);
  std::string Utf8Property(Window w, const char* property);
  bool IsMapped(Window w);
  // Waits until process `pid` shows a popup (an unmanaged window such as a menu), or with
  // `shown` false, until it shows none.
  bool WaitForPopupOf(int pid, int timeoutMs, bool shown = true);
  // Waits until the window manager names `w` the active window (the one the keyboard goes to).
  bool WaitUntilActive(Window w, int timeoutMs);
  // Sends the program that owns top-level window `w` a _NET_WM_PING and waits for its answer:
  // true once its event loop has run past everything that was due when the ping was sent.
  bool Ping(Window w, int timeoutMs);

  // The screen's pixels in a rectangle of root coordinates, as 0xRRGGBB.
  std::vector<std::uint32_t> Grab(int x, int y, int width, int height);

  void Click(int rootX, int rootY, unsigned button);
  void PressButton(int rootX, int rootY, unsigned button, bool down);
  void TypeKey(const char* keysymName);
  void Sync();

 private:
  bool ShowsPopup(int pid);

  Display* display_ = nullptr;
  long pings_ = 0;
};

}  // namespace tavorin::e2e
