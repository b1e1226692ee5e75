// SPDX-FileCopyrightText: 2026 The tavorin clock developers
// SPDX-License-Identifier: MIT

#include <fcntl.h>
#include <gtest/gtest.h>
#include <linux/capability.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <random>
#include <stdexcept>
#include <string>
#include <thread>
#include <utility>
#include <vector>

// After gtest: Xlib defines None, a name gtest uses.
#include <X11/Xlib.h>

#include "GadgetProcess.h"
#include "RunProcess.h"
#include "ScratchFolder.h"
#include "WaitUntil.h"

namespace tavorin::e2e {
namespace {

using namespace std::chrono_literals;

// An X server of the test's own, so that the test can take it away from under the program.
class PrivateXServer {
 public:
  // `numberFile` is where the server writes its display number.
  explicit PrivateXServer(const std::string& numberFile) {
    pid_ = fork();
    if (pid_ < 0) throw std::runtime_error("fork failed");
    if (pid_ == 0) {
      // The server writes its display number to descriptor 3 once it takes connections.
      const int number = open(numberFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
      if (number < 0 || dup2(number, 3) < 0) _exit(127);
      if (number != 3) close(number);
      const int quiet = open("/dev/null", O_WRONLY);
      if (quiet < 0 || dup2(quiet, STDERR_FILENO) < 0) _exit(127);
      execlp("Xvfb", "Xvfb", "-displayfd", "3", "-screen", "0", "640x480x24", "-nolisten", "tcp",
             static_cast<char*>(nullptr));
      _exit(127);
    }
    std::string written;
    if (WaitUntil(
            [&] {
              written = ReadBytes(numberFile);
              return written.find('\n') != std::string::npos;
            },
            20000, 20))
      display_ = ":" + written.substr(0, written.find('\n'));
    // The number comes a moment before the server answers: wait until a client gets in.
    if (!display_.empty() && !WaitUntil([&] { return Answers(); }, 20000, 20)) display_.clear();
  }
  ~PrivateXServer() { Kill(); }
  PrivateXServer(const PrivateXServer&) = delete;
  PrivateXServer& operator=(const PrivateXServer&) = delete;

  // Empty when the server did not start.
  const std::string& Display() const { return display_; }

  bool Answers() const {
    ::Display* client = XOpenDisplay(display_.c_str());
    if (client != nullptr) XCloseDisplay(client);
    return client != nullptr;
  }

  void Kill() {
    if (pid_ <= 0) return;
    kill(pid_, SIGKILL);
    waitpid(pid_, nullptr, 0);
    pid_ = -1;
  }

 private:
  pid_t pid_ = -1;
  std::string display_;
};

// Whether the sound server plays a stream of process `pid`.
bool PlaysSound(pid_t pid) {
  const ProcessResult streams = RunProcess({"/usr/bin/pactl", "list", "sink-inputs"}, {}, 10s);
  return streams.out.find("application.process.id = \"" + std::to_string(pid) + "\"") !=
         std::string::npos;
}

// The program was seen to crash in about a third of such runs before it handled the loss itself.
constexpr int kRounds = 10;

TEST(DisplayLoss, XServerGoneWhileTheHumPlaysEndsTheProgramAtOnceWithOneLineAndStatusOne) {
  if (!std::getenv("PULSE_SERVER"))
    GTEST_SKIP() << "no test sound server: run through tests/e2e/with_desktop.sh";
  const std::string winIni = "[tavorin]\nSND1=1\nSX=10\nSY=10\n";
  std::mt19937 random(std::random_device{}());
  std::uniform_int_distribution<int> delayMs(0, 400);
  for (int round = 0; round < kRounds; ++round) {
    SCOPED_TRACE("round " + std::to_string(round));
    TempFolder config;
    const std::string winIniPath = config.Path() + "/win.ini";
    const std::string errorOutput = config.Path() + "/stderr";
    WriteBytes(winIniPath, winIni);
    PrivateXServer x(config.Path() + "/display");
    ASSERT_FALSE(x.Display().empty()) << "Xvfb did not start";
    GadgetProcess gadget(config.Path(), {{"DISPLAY", x.Display()}}, errorOutput);
    ASSERT_TRUE(WaitUntil([&] { return PlaysSound(gadget.Pid()); }, 20000, 50))
        << "the hum never started on " << x.Display() << ": " << ReadBytes(errorOutput);
    std::this_thread::sleep_for(std::chrono::milliseconds(delayMs(random)));
    const std::size_t printedBefore = ReadBytes(errorOutput).size();

    x.Kill();
    EXPECT_EQ(gadget.WaitForExit(10000), 1);
    const std::string printed = ReadBytes(errorOutput).substr(printedBefore);
    EXPECT_EQ(printed, "tavorin-clock: the connection to the X server was lost\n");
    EXPECT_EQ(ReadBytes(winIniPath), winIni);
  }
}

// An X display nobody serves.
std::string UnservedXDisplay() {
  for (int number = 4242;; ++number)
    if (!std::filesystem::exists("/tmp/.X11-unix/X" + std::to_string(number)))
      return ":" + std::to_string(number);
}

TEST(DisplayLoss, NoDisplayToOpenEndsWithOneLineNamingItAndStatusOne) {
  TempFolder runtime;
  const std::string x = UnservedXDisplay();
  const struct {
    const char* what;
    std::vector<std::pair<std::string, std::string>> env;
    std::string line;
  } cases[] = {
      {"no display at all",
       {{"DISPLAY", ""}, {"WAYLAND_DISPLAY", ""}},
       "tavorin-clock: cannot open an X display (DISPLAY is not set)\n"},
      {"an X display that leads nowhere",
       {{"DISPLAY", x}, {"WAYLAND_DISPLAY", ""}},
       "tavorin-clock: cannot open the X display \"" + x + "\"\n"},
      {"a Wayland display that leads nowhere",
       {{"DISPLAY", ""},
        {"WAYLAND_DISPLAY", "wayland-nowhere"},
        {"XDG_RUNTIME_DIR", runtime.Path()}},
       "tavorin-clock: cannot open the Wayland display \"" + runtime.Path() +
           "/wayland-nowhere\"\n"},
      {"neither of both",
       {{"DISPLAY", x},
        {"WAYLAND_DISPLAY", "wayland-nowhere"},
        {"XDG_RUNTIME_DIR", runtime.Path()}},
       "tavorin-clock: cannot open the X display \"" + x + "\" nor the Wayland display \"" +
           runtime.Path() + "/wayland-nowhere\"\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    TempFolder config;
    const std::string errorOutput = config.Path() + "/stderr";
    std::vector<std::pair<std::string, std::string>> env = c.env;
    env.emplace_back("QT_QPA_PLATFORM", "");
    GadgetProcess gadget(config.Path(), env, errorOutput);
    EXPECT_EQ(gadget.WaitForExit(20000), 1);
    EXPECT_EQ(ReadBytes(errorOutput), c.line);
  }
}

// Qt takes the screen a display names as given and aborts when the server has no such screen.
TEST(DisplayLoss, AScreenTheXServerDoesNotHaveEndsWithTheLineOfADisplayThatDoesNotAnswer) {
  TempFolder config;
  PrivateXServer x(config.Path() + "/display");
  ASSERT_FALSE(x.Display().empty()) << "Xvfb did not start";
  const std::string missingScreen = x.Display() + ".5";  // the server has screen 0 alone
  const std::string errorOutput = config.Path() + "/stderr";
  GadgetProcess gadget(
      config.Path(), {{"DISPLAY", missingScreen}, {"WAYLAND_DISPLAY", ""}, {"QT_QPA_PLATFORM", ""}},
      errorOutput);
  EXPECT_EQ(gadget.WaitForExit(20000), 1);
  EXPECT_EQ(ReadBytes(errorOutput),
            "tavorin-clock: cannot open the X display \"" + missingScreen + "\"\n");
}

// Started with no arguments at all, not even its name, the program reads no arguments: here it
// goes on to look for a display, and finds none.
TEST(DisplayLoss, AProgramStartedWithoutEvenItsNameLooksForItsDisplay) {
  TempFolder config;
  const std::string errorOutput = config.Path() + "/stderr";
  const std::string home = "XDG_CONFIG_HOME=" + config.Path();
  const pid_t pid = fork();
  ASSERT_GE(pid, 0);
  if (pid == 0) {
    const int err = open(errorOutput.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    if (err < 0 || dup2(err, STDERR_FILENO) < 0) _exit(127);
    // Without the right to change the clock, as every run of the program here.
    prctl(PR_CAPBSET_DROP, CAP_SYS_TIME, 0, 0, 0);
    char* const noArguments[] = {nullptr};
    const char* const env[] = {home.c_str(), "PATH=/usr/bin:/bin", nullptr};
    execve(TAVORIN_EXE, noArguments, const_cast<char* const*>(env));
    _exit(127);
  }
  int status = 0;
  ASSERT_EQ(waitpid(pid, &status, 0), pid);
  ASSERT_TRUE(WIFEXITED(status)) << "ended by signal " << WTERMSIG(status);
  EXPECT_EQ(WEXITSTATUS(status), 1);
  EXPECT_EQ(ReadBytes(errorOutput),
            "tavorin-clock: cannot open an X display (DISPLAY is not set)\n");
}

}  // namespace
}  // namespace tavorin::e2e
