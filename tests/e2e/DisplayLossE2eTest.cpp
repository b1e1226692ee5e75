#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <random>
#include <stdexcept>
#include <string>
#include <thread>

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
    EXPECT_EQ(printed, "tavorin clock: the connection to the X server was lost\n");
    EXPECT_EQ(ReadBytes(winIniPath), winIni);
  }
}

}  // namespace
}  // namespace tavorin::e2e
