// SPDX-FileCopyrightText: 2026 The tavorin clock developers
// SPDX-License-Identifier: MIT

#include "DisplayReach.h"

#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>
#include <xcb/xcb.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "ProgramVersion.h"

namespace tavorin {
namespace {

bool IsSet(const char* value) {
  return value != nullptr && *value != '\0';
}

std::string Quoted(std::string_view text) {
  return "\"" + std::string(text) + "\"";
}

// Nothing when the X server answers and has the screen the display names (":0.1" asks for
// screen 1, which Qt takes as given), whose connection then goes to `answered`; else what was
// tried.
std::optional<std::string> TryX(const DisplayEnvironment& environment,
                                xcb_connection_t*& answered) {
  if (!IsSet(environment.display)) return "an X display (DISPLAY is not set)";
  int screen = 0;
  xcb_connection_t* connection = xcb_connect(environment.display, &screen);
  if (xcb_connection_has_error(connection) == 0 &&
      screen < xcb_setup_roots_length(xcb_get_setup(connection))) {
    answered = connection;
    return std::nullopt;
  }
  xcb_disconnect(connection);
  return "the X display " + Quoted(environment.display);
}

bool SocketAnswers(const std::string& path) {
  sockaddr_un address{};
  address.sun_family = AF_UNIX;
  if (path.size() >= sizeof address.sun_path) return false;
  std::memcpy(address.sun_path, path.c_str(), path.size() + 1);
  const int fd = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
  if (fd < 0) return false;
  const bool answered =
      connect(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0;
  close(fd);
  return answered;
}

// As the Wayland client library finds its compositor: a socket handed over in WAYLAND_SOCKET,
// else WAYLAND_DISPLAY (default "wayland-0"), a path of its own or a name in XDG_RUNTIME_DIR.
std::optional<std::string> TryWayland(const DisplayEnvironment& environment) {
  if (IsSet(environment.waylandSocket)) return std::nullopt;
  const std::string name =
      IsSet(environment.waylandDisplay) ? environment.waylandDisplay : "wayland-0";
  std::string path = name;
  if (name.front() != '/') {
    if (!IsSet(environment.runtimeDir))
      return "the Wayland display " + Quoted(name) + " (XDG_RUNTIME_DIR is not set)";
    path = std::string(environment.runtimeDir) + "/" + name;
  }
  if (SocketAnswers(path)) return std::nullopt;
  return "the Wayland display " + Quoted(path);
}

}  // namespace

DisplayEnvironment DisplayEnvironment::OfThisProcess() {
  return {std::getenv("QT_QPA_PLATFORM"), std::getenv("DISPLAY"), std::getenv("WAYLAND_DISPLAY"),
          std::getenv("WAYLAND_SOCKET"), std::getenv("XDG_RUNTIME_DIR")};
}

DisplayProbe::DisplayProbe(const DisplayEnvironment& environment) {
  // Qt's own choice with nothing set is X11, which then finds no display.
  const std::string_view platforms =
      IsSet(environment.qpaPlatform) ? environment.qpaPlatform : "xcb";
  std::vector<std::string> tried;
  std::size_t from = 0;
  while (from <= platforms.size()) {
    const std::size_t end = std::min(platforms.find(';', from), platforms.size());
    // "name:options" names the plugin before the colon.
    const std::string_view entry = platforms.substr(from, end - from);
    const std::string_view plugin = entry.substr(0, entry.find(':'));
    from = end + 1;
    std::optional<std::string> failure;
    if (plugin == "xcb") {
      failure = TryX(environment, x_);
    } else if (plugin.starts_with("wayland")) {
      failure = TryWayland(environment);
    } else {
      return;  // a platform this probe does not know: Qt's to try
    }
    if (!failure) return;
    tried.push_back(*failure);
  }
  message_ = std::string(kProgramName) + ": cannot open ";
  for (std::size_t i = 0; i < tried.size(); ++i) message_ += (i == 0 ? "" : " nor ") + tried[i];
  message_ += "\n";
}

DisplayProbe::~DisplayProbe() {
  Release();
}

void DisplayProbe::Release() {
  if (x_ != nullptr) xcb_disconnect(x_);
  x_ = nullptr;
}

}  // namespace tavorin
