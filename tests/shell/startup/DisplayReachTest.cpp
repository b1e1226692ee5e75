// SPDX-FileCopyrightText: 2026 The tavorin clock developers
// SPDX-License-Identifier: MIT

#include <gtest/gtest.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <cstring>
#include <string>

#include "DisplayReach.h"
#include "ScratchFolder.h"

namespace tavorin {
namespace {

// A Wayland display's socket that takes connections, as a compositor's does.
class ListeningSocket {
 public:
  // Binds a Unix stream socket at path and listens on it, so that a connect to that path succeeds.
  // A failure is recorded as a test failure, not thrown. The path is cut to fit sun_path, and the
  // zeroed address keeps its last byte as the terminator.
  explicit ListeningSocket(const std::string& path) : fd_(socket(AF_UNIX, SOCK_STREAM, 0)) {
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    std::strncpy(address.sun_path, path.c_str(), sizeof address.sun_path - 1);
    if (bind(fd_, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0 ||
        listen(fd_, 4) != 0)
      ADD_FAILURE() << "cannot listen on " << path;
  }
  // Closing the descriptor ends the listening but leaves the socket file on disk. Copying is
  // deleted so that only one object ever closes it.
  ~ListeningSocket() { close(fd_); }
  ListeningSocket(const ListeningSocket&) = delete;
  ListeningSocket& operator=(const ListeningSocket&) = delete;

 private:
  int fd_;
};

// An X display nobody serves: no socket of that number, in the file system or abstract.
std::string UnservedXDisplay() {
  // Counts up from 4242 until no /tmp/.X11-unix/X<number> file exists. For example, if X4242
  // exists but X4243 does not, the result is ":4243". The test is a stat of that socket file.
  for (int number = 4242;; ++number) {
    struct stat info {};
    if (stat(("/tmp/.X11-unix/X" + std::to_string(number)).c_str(), &info) != 0)
      return ":" + std::to_string(number);
  }
}

TEST(DisplayReach, NamesEveryDisplayTriedWhenNoneAnswersAndLeavesOtherPlatformsToQt) {
  // The folder serves as the runtime folder that relative Wayland names resolve in. Because
  // compositor is declared after it, the socket is closed before the folder goes.
  ScratchFolder runtime;
  const std::string dir = runtime.Path().string();
  const std::string live = dir + "/wayland-live";
  ListeningSocket compositor(live);
  // noX points into x, which lives until the loop ends.
  const std::string x = UnservedXDisplay();
  const char* noX = x.c_str();
  // As the cases fill them, the DisplayEnvironment fields are, in order: platform list, X display,
  // Wayland display, a handed-over socket and runtime folder. Fields left out stay empty.
  const struct {
    const char* what;
    DisplayEnvironment environment;
    // The text after "cannot open ". When it is empty, the probe either finds a display or leaves
    // the platform to Qt, and UnreachableMessage must return nothing.
    std::string message;
  } cases[] = {
      {"nothing set: Qt's own choice, X11", {}, "an X display (DISPLAY is not set)"},
      {"an X display nobody serves", {"xcb", noX}, "the X display \"" + x + "\""},
      {"options after the plugin's name", {"xcb:nomitshm", noX}, "the X display \"" + x + "\""},
      {"X set but empty", {"xcb", ""}, "an X display (DISPLAY is not set)"},
      {"a Wayland display with no socket",
       {"wayland", nullptr, "wayland-gone", nullptr, dir.c_str()},
       "the Wayland display \"" + dir + "/wayland-gone\""},
      {"the default Wayland display",
       {"wayland", nullptr, nullptr, nullptr, dir.c_str()},
       "the Wayland display \"" + dir + "/wayland-0\""},
      {"a Wayland path of its own",
       {"wayland-egl", nullptr, "/nonexistent/wayland-1", nullptr, dir.c_str()},
       "the Wayland display \"/nonexistent/wayland-1\""},
      {"no runtime folder",
       {"wayland", nullptr, "wayland-live"},
       "the Wayland display \"wayland-live\" (XDG_RUNTIME_DIR is not set)"},
      {"X, then Wayland, neither there",
       {"xcb;wayland", noX, "wayland-gone", nullptr, dir.c_str()},
       "the X display \"" + x + "\" nor the Wayland display \"" + dir + "/wayland-gone\""},
      {"the Wayland fallback is there",
       {"xcb;wayland", noX, "wayland-live", nullptr, dir.c_str()},
       ""},
      {"a Wayland display there", {"wayland", nullptr, "wayland-live", nullptr, dir.c_str()}, ""},
      {"an absolute path there", {"wayland", nullptr, live.c_str(), nullptr, "/nonexistent"}, ""},
      {"a Wayland socket handed over", {"wayland", nullptr, "wayland-gone", "5", dir.c_str()}, ""},
      {"a platform not tried here", {"offscreen"}, ""},
      {"one not tried among them", {"xcb;vnc", noX}, ""},
  };
  // Every case builds a fresh probe over the same live socket. For example, "xcb;wayland" with
  // neither display there joins both names with " nor ", while a live Wayland fallback clears the
  // message.
  for (const auto& c : cases) {
    EXPECT_EQ(DisplayProbe(c.environment).UnreachableMessage(),
              c.message.empty() ? "" : "tavorin-clock: cannot open " + c.message + "\n")
        << c.what;
  }
}

}  // namespace
}  // namespace tavorin
