// SPDX-FileCopyrightText: 2026 The tavorin clock developers
// SPDX-License-Identifier: MIT

#include "Desktop.h"

#include <X11/Xatom.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>

#include <cstring>

#include "WaitUntil.h"

namespace tavorin::e2e {
namespace {

// Reads a whole window property; the caller frees nothing.
struct Property {
  // The property's actual type; None when the window lacks the property.
  Atom type = None;
  int format = 0;
  // A copy, so that Xlib's buffer can be freed before ReadProperty returns.
  std::vector<unsigned char> bytes;
  unsigned long count = 0;
};

// Asks for at most 1 << 16 units of 32 bits, and anything longer is cut there; when the request
// fails, the empty Property comes back.
Property ReadProperty(Display* d, Window w, const char* name) {
  Property p;
  unsigned long after = 0;
  unsigned char* data = nullptr;
  if (XGetWindowProperty(d, w, XInternAtom(d, name, False), 0, 1 << 16, False, AnyPropertyType,
                         &p.type, &p.format, &p.count, &after, &data) != Success)
    return p;
  if (data) {
    // Xlib hands 32-bit items back as C longs, so on a 64-bit build 4 cardinals take 4 * 8 = 32
    // bytes; 8- and 16-bit items take 1 and 2 bytes.
    const std::size_t unit = p.format == 32 ? sizeof(long) : static_cast<std::size_t>(p.format / 8);
    p.bytes.assign(data, data + p.count * unit);
    XFree(data);
  }
  return p;
}

std::vector<long> Longs(const Property& p) {
  std::vector<long> values(p.count);
  // Only 32-bit data is copied: bytes then holds count longs, exactly the vector's size; other
  // formats leave count zeros.
  if (p.format == 32 && p.count) std::memcpy(values.data(), p.bytes.data(), p.bytes.size());
  return values;
}

// Windows come and go while the tests look at them: a request about a window that has just
// gone must not end the test process, as Xlib's default handler would.
int IgnoreXError(Display*, XErrorEvent*) {
  return 0;
}

}  // namespace

Desktop::Desktop(const char* displayName) : display_(XOpenDisplay(displayName)) {
  // The handler holds for the whole process and is installed even when the display did not open.
  XSetErrorHandler(IgnoreXError);
}

Desktop::~Desktop() {
  if (display_) XCloseDisplay(display_);
}

std::optional<Window> Desktop::FindClientOf(int pid, int timeoutMs, const char* name) {
  std::optional<Window> found;
  // Every try reads the client list afresh. The first listed window wins when its first
  // _NET_WM_PID item is `pid`, it is viewable and, with `name` given, its title is exactly that.
  WaitUntil(
      [&] {
        const Window root = DefaultRootWindow(display_);
        for (long client : Longs(ReadProperty(display_, root, "_NET_CLIENT_LIST"))) {
          const auto w = static_cast<Window>(client);
          const auto pids = Longs(ReadProperty(display_, w, "_NET_WM_PID"));
          if (!pids.empty() && pids[0] == pid && IsMapped(w) &&
              (!name || Utf8Property(w, "_NET_WM_NAME") == name)) {
            found = w;
            break;
          }
        }
        return found.has_value();
      },
      timeoutMs);
  return found;
}

std::optional<Window> Desktop::FindWindowOf(int pid, int timeoutMs) {
  std::optional<Window> found;
  // A generic lambda cannot name itself, so it takes itself as `self`. Depth 1 from the root
  // covers the root's children and their children, such as a frame and the client inside it. A
  // matching window is not searched further.
  auto search = [&](auto& self, Window parent, int depth) -> void {
    Window root = 0, up = 0;
    Window* children = nullptr;
    unsigned count = 0;
    if (!XQueryTree(display_, parent, &root, &up, &children, &count)) return;
    // The search stops at the first match, so `found` is the first in the order XQueryTree lists
    // the children.
    for (unsigned i = 0; i < count && !found; ++i) {
      const auto pids = Longs(ReadProperty(display_, children[i], "_NET_WM_PID"));
      if (!pids.empty() && pids[0] == pid && IsMapped(children[i]))
        found = children[i];
      else if (depth > 0)
        self(self, children[i], depth - 1);
    }
    if (children) XFree(children);
  };
  WaitUntil(
      [&] {
        search(search, DefaultRootWindow(display_), 1);
        return found.has_value();
      },
      timeoutMs);
  return found;
}

ClientGeometry Desktop::Geometry(Window w) {
  // A window that is gone leaves the zeroed attributes, so its width and height come back as 0.
  XWindowAttributes attributes{};
  XGetWindowAttributes(display_, w, &attributes);
  int x = 0, y = 0;
  Window child = 0;
  // The attributes give x and y relative to the parent, which is a frame when the window is
  // managed; translating the window's origin gives its place on the root.
  XTranslateCoordinates(display_, w, DefaultRootWindow(display_), 0, 0, &x, &y, &child);
  return {x, y, attributes.width, attributes.height};
}

Corner Desktop::OuterCorner(Window w) {
  const ClientGeometry client = Geometry(w);
  const std::vector<long> extents = Cardinals(w, "_NET_FRAME_EXTENTS");
  // _NET_FRAME_EXTENTS is left, right, top, bottom: a client at (105, 130) with {5, 5, 30, 5}
  // gives the corner (100, 100).
  if (extents.size() != 4) return {client.x, client.y};
  return {client.x - static_cast<int>(extents[0]), client.y - static_cast<int>(extents[2])};
}

std::vector<long> Desktop::Cardinals(Window w, const char* property) {
  return Longs(ReadProperty(display_, w, property));
}

bool Desktop::AsksForNoCloseMinimiseOrMaximise(Window w) {
  // _MOTIF_WM_HINTS starts with its flags, then the window functions.
  const std::vector<long> motif = Cardinals(w, "_MOTIF_WM_HINTS");
  // kFunctionsGiven is a bit of the flags word, while the others are bits of the functions word,
  // so kAll sharing the value 1 is no clash. {1, 6} gives true; {1, 1}, or a flags word of 0,
  // gives false.
  constexpr long kFunctionsGiven = 1, kAll = 1, kMinimize = 8, kMaximize = 16, kClose = 32;
  return motif.size() >= 2 && (motif[0] & kFunctionsGiven) &&
         (motif[1] & (kAll | kMinimize | kMaximize | kClose)) == 0;
}

std::vector<std::string> Desktop::AtomList(Window w, const char* property) {
  std::vector<std::string> names;
  for (long atom : Longs(ReadProperty(display_, w, property))) {
    // Atoms the server cannot name are left out.
    char* name = XGetAtomName(display_, static_cast<Atom>(atom));
    if (name) {
      names.emplace_back(name);
      XFree(name);
    }
  }
  return names;
}

std::string Desktop::Utf8Property(Window w, const char* property) {
  const Property p = ReadProperty(display_, w, property);
  // The raw bytes, not checked as UTF-8; empty when the property is absent.
  return {p.bytes.begin(), p.bytes.end()};
}

bool Desktop::IsMapped(Window w) {
  XWindowAttributes attributes{};
  // IsViewable needs the window and all its ancestors mapped; a window that is gone fails the
  // query and counts as unmapped.
  return XGetWindowAttributes(display_, w, &attributes) && attributes.map_state == IsViewable;
}

bool Desktop::WaitForPopupOf(int pid, int timeoutMs, bool shown) {
  // One check serves both ways: the wait ends once ShowsPopup equals `shown`.
  return WaitUntil([&] { return ShowsPopup(pid) == shown; }, timeoutMs);
}

bool Desktop::ShowsPopup(int pid) {
  Window root = 0, parent = 0;
  Window* children = nullptr;
  unsigned count = 0;
  bool popup = false;
  // Only direct children of the root are looked at, and of them only override-redirect windows,
  // which the window manager does not frame.
  if (XQueryTree(display_, DefaultRootWindow(display_), &root, &parent, &children, &count)) {
    for (unsigned i = 0; i < count && !popup; ++i) {
      XWindowAttributes attributes{};
      if (!XGetWindowAttributes(display_, children[i], &attributes) ||
          !attributes.override_redirect || attributes.map_state != IsViewable)
        continue;
      const auto pids = Longs(ReadProperty(display_, children[i], "_NET_WM_PID"));
      popup = !pids.empty() && pids[0] == pid;
    }
    if (children) XFree(children);
  }
  return popup;
}

bool Desktop::WaitUntilActive(Window w, int timeoutMs) {
  return WaitUntil(
      [&] {
        const auto active =
            Longs(ReadProperty(display_, DefaultRootWindow(display_), "_NET_ACTIVE_WINDOW"));
        return !active.empty() && static_cast<Window>(active[0]) == w;
      },
      timeoutMs);
}

bool Desktop::Ping(Window w, int timeoutMs) {
  const Window root = DefaultRootWindow(display_);
  const Atom ping = XInternAtom(display_, "_NET_WM_PING", False);
  // The program answers by sending the message back to the root window, where this connection
  // hears it among the root's structure events.
  XSelectInput(display_, root, StructureNotifyMask | SubstructureNotifyMask);
  XEvent message{};
  message.xclient.type = ClientMessage;
  message.xclient.window = w;
  message.xclient.message_type = XInternAtom(display_, "WM_PROTOCOLS", False);
  message.xclient.format = 32;
  message.xclient.data.l[0] = static_cast<long>(ping);
  message.xclient.data.l[1] = ++pings_;  // tells this ping's answer from earlier ones
  // As the ping protocol has it, the third item names the window, and the answer carries all three
  // items back unchanged.
  message.xclient.data.l[2] = static_cast<long>(w);
  // With an empty event mask, the message goes to the client that created `w`.
  XSendEvent(display_, w, False, NoEventMask, &message);
  // Flushed so that the ping has left before the wait starts.
  XFlush(display_);
  const bool answered = WaitUntil(
      [&] {
        // Every queued event is taken off, and those that are not this ping's answer are dropped.
        while (XPending(display_)) {
          XEvent event{};
          XNextEvent(display_, &event);
          if (event.type == ClientMessage && event.xclient.window == root &&
              event.xclient.data.l[0] == static_cast<long>(ping) &&
              event.xclient.data.l[1] == pings_ && event.xclient.data.l[2] == static_cast<long>(w))
            return true;
        }
        return false;
      },
      timeoutMs, 2);
  // Root events are no longer wanted, so they stop piling up on this connection.
  XSelectInput(display_, root, NoEventMask);
  return answered;
}

std::vector<std::uint32_t> Desktop::Grab(int x, int y, int width, int height) {
  std::vector<std::uint32_t> pixels;
  XImage* image =
      XGetImage(display_, DefaultRootWindow(display_), x, y, static_cast<unsigned>(width),
                static_cast<unsigned>(height), AllPlanes, ZPixmap);
  // A rectangle reaching past the screen fails here, its error ignored, and gives an empty vector.
  if (!image) return pixels;
  pixels.reserve(static_cast<std::size_t>(width * height));
  for (int row = 0; row < height; ++row)
    for (int col = 0; col < width; ++col)
      pixels.push_back(static_cast<std::uint32_t>(XGetPixel(image, col, row)) & 0xFFFFFFu);
  XDestroyImage(image);
  return pixels;
}

void Desktop::PressButton(int rootX, int rootY, unsigned button, bool down) {
  // Screen -1 is the pointer's current screen; the pointer moves first so that the button acts at
  // that point.
  XTestFakeMotionEvent(display_, -1, rootX, rootY, CurrentTime);
  XTestFakeButtonEvent(display_, button, down ? True : False, CurrentTime);
  // XSync returns once the server has handled the fake events.
  XSync(display_, False);
}

void Desktop::Click(int rootX, int rootY, unsigned button) {
  // Press, then release at the same place, each one synced.
  PressButton(rootX, rootY, button, true);
  PressButton(rootX, rootY, button, false);
}

void Desktop::TypeKey(const char* keysymName) {
  const KeyCode code = XKeysymToKeycode(display_, XStringToKeysym(keysymName));
  XTestFakeKeyEvent(display_, code, True, CurrentTime);
  XTestFakeKeyEvent(display_, code, False, CurrentTime);
  XSync(display_, False);
}

void Desktop::Sync() {
  // Returns once the server has handled every request sent so far.
  XSync(display_, False);
}

}  // namespace tavorin::e2e
