// SPDX-FileCopyrightText: 2026 The tavorin clock developers
// SPDX-License-Identifier: MIT

// The real program while its sound server fails under it: killed, restarted and frozen during a
// countdown; killed during the hum and started again; started only after the program; never
// there; frozen for a whole countdown. The panel is read from screen grabs, and what the server
// plays is recorded from its sink's monitor.

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "Desktop.h"
#include "GadgetProcess.h"
#include "HeardSounds.h"
#include "Painter.h"
#include "PanelOnScreen.h"
#include "PanelReading.h"
#include "RunProcess.h"
#include "ScratchFolder.h"
#include "SoundRecorder.h"
#include "WaitUntil.h"

namespace tavorin::e2e {
namespace {

using namespace std::chrono_literals;
using SteadyClock = std::chrono::steady_clock;

// A PulseAudio server of the test's own, with a null sink, on a socket that stays where it is
// when the server is killed and started again, so that its clients can find it once it is back.
class PrivateSoundServer {
 public:
  // Started at once unless `startNow` is false (a server that comes after its clients).
  explicit PrivateSoundServer(bool startNow = true)
      : address_("unix:" + folder_.Path() + "/native") {
    if (startNow) answered_ = Start();
  }
  ~PrivateSoundServer() { Kill(); }
  PrivateSoundServer(const PrivateSoundServer&) = delete;
  PrivateSoundServer& operator=(const PrivateSoundServer&) = delete;

  const std::string& Address() const { return address_; }
  // The first start answered.
  bool Running() const { return answered_; }

  // Starts the server and a silent stream that keeps its sink running (a null sink left idle
  // starts the next stream late, unlike a device). True once the server answers.
  bool Start() {
    const std::string dir = folder_.Path();
    server_ =
        Spawn({"pulseaudio", "-n", "--daemonize=no", "--use-pid-file=no", "--system=no",
               "--disallow-exit", "--exit-idle-time=-1", "--disable-shm=yes",
               "--load=module-native-protocol-unix socket=" + dir + "/native auth-anonymous=1",
               "--load=module-null-sink sink_name=tavorin_null rate=44100 channels=1"});
    const bool answers = WaitUntil(
        [&] {
          return RunProcess({"/usr/bin/pactl", "info"}, Env(), 5s).exitCode == 0;
        },
        20000, 100);
    keeper_ = Spawn({"pacat", "--playback", "--raw", "--format=s16le", "--rate=44100",
                     "--channels=1", "--latency-msec=20", "/dev/zero"});
    return answers;
  }

  void Kill() {
    for (pid_t* pid : {&keeper_, &server_}) {
      if (*pid <= 0) continue;
      kill(*pid, SIGKILL);
      waitpid(*pid, nullptr, 0);
      *pid = -1;
    }
  }

  std::string Log() const { return ReadBytes(folder_.Path() + "/pulseaudio.log"); }

  void Freeze() { kill(server_, SIGSTOP); }
  void Thaw() { kill(server_, SIGCONT); }

  std::vector<std::pair<std::string, std::string>> Env() const {
    const std::string dir = folder_.Path();
    return {{"PULSE_SERVER", address_},
            {"PULSE_RUNTIME_PATH", dir},
            {"PULSE_STATE_PATH", dir},
            {"HOME", dir}};
  }

 private:
  pid_t Spawn(const std::vector<std::string>& argv) {
    const auto env = Env();
    const pid_t pid = fork();
    if (pid < 0) throw std::runtime_error("fork failed");
    if (pid == 0) {
      for (const auto& [name, value] : env) setenv(name.c_str(), value.c_str(), 1);
      // Off the session bus, whose PulseAudio name the shared test server holds already.
      unsetenv("DBUS_SESSION_BUS_ADDRESS");
      unsetenv("DISPLAY");
      const std::string log = folder_.Path() + "/" + argv[0] + ".log";
      if (!freopen(log.c_str(), "a", stderr) || !freopen("/dev/null", "w", stdout)) _exit(127);
      std::vector<char*> args;
      for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
      args.push_back(nullptr);
      execvp(args[0], args.data());
      _exit(127);
    }
    return pid;
  }

  TempFolder folder_;
  std::string address_;
  pid_t server_ = -1;
  pid_t keeper_ = -1;
  bool answered_ = false;
};

// Seconds left in a countdown reading such as "Y1 Y: Y04 Y: Y37" or "R0 R: R09 R: R12".
std::optional<int> SecondsShown(const std::string& digits) {
  char colour = 0;
  int minutes = 0, seconds = 0;
  if (std::sscanf(digits.c_str(), "%c%1d %*c: %*c%2d", &colour, &minutes, &seconds) != 3)
    return std::nullopt;
  return minutes * 60 + seconds;
}

PanelReading OnScreen(Desktop& desktop, const ClientGeometry& where) {
  return ReadPanel(CanvasFromGrab(desktop.Grab(where.x, where.y, kPanelWidth, kPanelHeight)));
}

// Reads the panel off the screen as fast as it can, on a thread of its own, and keeps the
// moments at which what it shows changed.
class PanelWatcher {
 public:
  explicit PanelWatcher(ClientGeometry where) : thread_([this, where] { Watch(where); }) {}
  ~PanelWatcher() { Stop(); }
  PanelWatcher(const PanelWatcher&) = delete;
  PanelWatcher& operator=(const PanelWatcher&) = delete;

  struct Change {
    SteadyClock::time_point at;
    std::string digits;
  };
  // The seconds left on the panel at the last look; nothing before a countdown shows.
  std::optional<int> Seconds() const {
    const int seconds = seconds_.load();
    return seconds < 0 ? std::nullopt : std::optional<int>(seconds);
  }
  // Stops watching; every change seen.
  const std::vector<Change>& Stop() {
    stop_ = true;
    if (thread_.joinable()) thread_.join();
    return changes_;
  }

 private:
  void Watch(ClientGeometry where) {
    Desktop desktop;
    while (!stop_) {
      const std::string digits = OnScreen(desktop, where).digits;
      if (changes_.empty() || changes_.back().digits != digits)
        changes_.push_back({SteadyClock::now(), digits});
      seconds_ = SecondsShown(digits).value_or(-1);
    }
  }

  std::atomic<bool> stop_{false};
  std::atomic<int> seconds_{-1};
  std::vector<Change> changes_;
  std::thread thread_;
};

// Every second from `start` down to zero was on the panel, in order, by the changes seen.
void ExpectEverySecondShown(const std::vector<PanelWatcher::Change>& changes, int start) {
  std::vector<int> seconds;
  for (const auto& change : changes) {
    const std::optional<int> s = SecondsShown(change.digits);
    if (s && (seconds.empty() || seconds.back() != *s)) seconds.push_back(*s);
  }
  std::vector<int> countedDown;
  for (int s = start; s >= 0; --s) countedDown.push_back(s);
  // The first tick shows the start value only for one tick, which a grab may miss.
  if (!seconds.empty() && seconds.front() == start - 1) countedDown.erase(countedDown.begin());
  EXPECT_EQ(seconds, countedDown);
}

class SoundServerFaults : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!desktop.Available()) GTEST_SKIP() << "no X display: run through tests/e2e/with_desktop.sh";
    if (std::system("command -v pulseaudio >/dev/null") != 0) GTEST_SKIP() << "no pulseaudio";
    ASSERT_TRUE(sound.Running()) << sound.Log();
  }

  TempFolder config;
  Desktop desktop;
  PrivateSoundServer sound;
};

// The program against a server of the test's own that the test starts, kills and freezes, with
// both sounds on and a countdown of `countdown` seconds.
class SoundServerComesAndGoes : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!desktop.Available()) GTEST_SKIP() << "no X display: run through tests/e2e/with_desktop.sh";
    if (std::system("command -v pulseaudio >/dev/null") != 0) GTEST_SKIP() << "no pulseaudio";
  }

  void Launch(int countdown) {
    WriteBytes(config.Path() + "/win.ini", "[tavorin]\nSX=10\nSY=10\nSND1=1\nSND2=1\nCOUNTDOWN=" +
                                               std::to_string(countdown) + "\n");
    gadget.emplace(config.Path(), sound.Env());
    const auto found = desktop.FindClientOf(gadget->Pid(), 20000);
    ASSERT_TRUE(found) << "the program's window never appeared";
    window = *found;
    client = desktop.Geometry(window);
    ASSERT_TRUE(WaitUntil([&] { return OnScreen(desktop, client).bar == "NORMAL"; }, 10000, 50));
  }

  // RACING; pressed again if the first click came before the window took input.
  bool PressRacing() {
    for (int attempt = 0; attempt < 3; ++attempt) {
      desktop.Click(client.x + 193, client.y + 118, 1);
      if (WaitUntil([&] { return OnScreen(desktop, client).bar == "RACING"; }, 2000, 20))
        return true;
    }
    return false;
  }

  // Starts the countdown and watches it to its end: every second of it is on the panel in turn.
  void CountDownWatched(int start) {
    PanelWatcher watcher(client);
    ASSERT_TRUE(PressRacing()) << "the countdown did not start";
    const bool ended =
        WaitUntil([&] { return OnScreen(desktop, client).digits == "R0 R: R00 R: R00"; },
                  start * 1000 + 20000, 20);
    ExpectEverySecondShown(watcher.Stop(), start);
    ASSERT_TRUE(ended) << "the countdown never ended";
  }

  // What the server plays over the next `seconds`, recorded from its sink's monitor.
  std::vector<Segment> Listen(double seconds) {
    SoundRecorder recorder("tavorin_null.monitor", sound.Address());
    EXPECT_TRUE(recorder.WaitForSamples(kWindow, 5s)) << "the sink's monitor records nothing";
    recorder.WaitForSamples(static_cast<std::size_t>(kRate * seconds), 20s);
    return Segments(recorder.Samples());
  }

  // Close from the menu; how long the program took to end after it, in milliseconds, or nothing
  // if it did not end within ten seconds.
  std::optional<double> CloseFromMenu() {
    EXPECT_TRUE(desktop.WaitUntilActive(window, 5000));
    bool menu = false;
    for (int attempt = 0; attempt < 3 && !menu; ++attempt) {
      desktop.Click(client.x + 20, client.y + 20, 3);
      menu = desktop.WaitForPopupOf(gadget->Pid(), 3000);
    }
    EXPECT_TRUE(menu) << "no menu after the right-click";
    const auto chosen = SteadyClock::now();
    desktop.TypeKey("c");
    if (gadget->WaitForExit(10000) != 0) return std::nullopt;
    return std::chrono::duration<double, std::milli>(SteadyClock::now() - chosen).count();
  }

  // The hum is heard within three seconds of the server's answer (the recording starts after
  // it), and a countdown started then is heard to begin with its start cue.
  void ExpectHumBackAndTheNextCueHeard() {
    const std::vector<Segment> back = Listen(3);
    EXPECT_TRUE(std::any_of(back.begin(), back.end(),
                            [](const Segment& s) { return s.heard == Heard::Hum; }))
        << "no hum within 3 s of the server's answer: " << Describe(back);
    ASSERT_TRUE(PressRacing()) << "the countdown did not start";
    const std::vector<Segment> next = Listen(2);
    EXPECT_TRUE(
        std::any_of(next.begin(), next.end(),
                    [](const Segment& s) { return s.heard == Heard::StartCue && s.seconds > 1; }))
        << "no start cue after RACING: " << Describe(next);
  }

  TempFolder config;
  Desktop desktop;
  PrivateSoundServer sound{false};
  std::optional<GadgetProcess> gadget;
  Window window = 0;
  ClientGeometry client;
};

TEST_F(SoundServerFaults, TheCountdownGoesOnAndTheAlertIsHeardOnceTheServerIsBack) {
  constexpr int kStart = 15;
  WriteBytes(config.Path() + "/win.ini",
             "[tavorin]\nSX=10\nSY=10\nSND1=1\nSND2=1\nCOUNTDOWN=" + std::to_string(kStart) + "\n");
  GadgetProcess gadget(config.Path(), sound.Env());
  const auto window = desktop.FindClientOf(gadget.Pid(), 20000);
  ASSERT_TRUE(window) << "the program's window never appeared";
  const ClientGeometry client = desktop.Geometry(*window);
  ASSERT_TRUE(WaitUntil([&] { return OnScreen(desktop, client).bar == "NORMAL"; }, 10000, 50));

  PanelWatcher watcher(client);
  // RACING; pressed again if the first click came before the window took input.
  bool racing = false;
  for (int attempt = 0; attempt < 3 && !racing; ++attempt) {
    desktop.Click(client.x + 193, client.y + 118, 1);
    racing = WaitUntil([&] { return OnScreen(desktop, client).bar == "RACING"; }, 2000, 20);
  }
  ASSERT_TRUE(racing) << "the countdown did not start";
  // The schedule follows the seconds on the panel, whatever the load: the start cue plays; a
  // second or more into it the server dies under it, and the hum is asked for while it is gone
  // (at four seconds counted); then the server comes back at once (Qt's sound service tries to
  // reconnect three seconds after it lost the server, and never again once that fails), and a
  // second or more later it freezes for two seconds or more. The alert at zero must come after
  // all that.
  const auto shownAtMost = [&](int seconds) {
    return WaitUntil(
        [&] {
          const std::optional<int> shown = watcher.Seconds();
          return shown && *shown <= seconds;
        },
        30000, 5);
  };
  ASSERT_TRUE(shownAtMost(kStart - 2)) << "the countdown stopped";
  sound.Kill();
  ASSERT_TRUE(shownAtMost(kStart - 4)) << "the countdown stopped";
  ASSERT_TRUE(sound.Start()) << "the sound server did not start again: " << sound.Log();
  ASSERT_TRUE(shownAtMost(*watcher.Seconds() - 2)) << "the countdown stopped";
  sound.Freeze();
  ASSERT_TRUE(shownAtMost(*watcher.Seconds() - 3)) << "the countdown stopped";
  sound.Thaw();
  // The recorder below needs a moment to start before the alert.
  ASSERT_GE(watcher.Seconds().value_or(0), 3) << "the schedule did not fit in the countdown";

  // The alert at zero is the next cue after all that: it must be heard.
  // The recorder's parec finds the server as every client does.
  const char* shared = std::getenv("PULSE_SERVER");
  const std::string sharedServer = shared ? shared : "";
  setenv("PULSE_SERVER", sound.Address().c_str(), 1);
  std::optional<SoundRecorder> recorder;
  recorder.emplace("tavorin_null.monitor");
  EXPECT_TRUE(recorder->WaitForSamples(kWindow, 5s)) << "the sink's monitor records nothing";
  const bool ended =
      WaitUntil([&] { return OnScreen(desktop, client).digits == "R0 R: R00 R: R00"; }, 30000, 20);
  // The alert lasts a second; three more seconds of recording leave room for a slow start.
  recorder->WaitForSamples(recorder->SampleCount() + static_cast<std::size_t>(kRate * 3), 6s);
  const std::vector<double> recording = recorder->Samples();
  recorder.reset();
  if (sharedServer.empty()) {
    unsetenv("PULSE_SERVER");
  } else {
    setenv("PULSE_SERVER", sharedServer.c_str(), 1);
  }
  const std::vector<PanelWatcher::Change>& changes = watcher.Stop();
  ASSERT_TRUE(ended) << "the countdown never ended";

  ExpectEverySecondShown(changes, kStart);

  // The longest time the panel showed the same thing while the countdown ran: the ticks repaint
  // the hundredths every 10 ms, so this is the longest the ticks stalled (plus a grab).
  auto gap = SteadyClock::duration::zero();
  for (std::size_t i = 1; i < changes.size(); ++i) {
    if (SecondsShown(changes[i - 1].digits)) gap = std::max(gap, changes[i].at - changes[i - 1].at);
  }
  std::printf(
      "sound server faults: largest interval without a visible tick %.1f ms over %zu "
      "changes seen\n",
      std::chrono::duration<double, std::milli>(gap).count(), changes.size());
  RecordProperty("largest_tick_gap_ms",
                 std::to_string(std::chrono::duration<double, std::milli>(gap).count()));

  const std::vector<Segment> heard = Segments(recording);
  const bool alertHeard = std::any_of(heard.begin(), heard.end(), [](const Segment& s) {
    return s.heard == Heard::Alert && s.seconds > 0.8;
  });
  EXPECT_TRUE(alertHeard) << Describe(heard);
}

TEST_F(SoundServerComesAndGoes, KilledDuringTheHumAndStartedAgainTheHumResumes) {
  ASSERT_TRUE(sound.Start()) << sound.Log();
  ASSERT_NO_FATAL_FAILURE(Launch(5));
  const std::vector<Segment> before = Listen(1.5);
  ASSERT_TRUE(std::any_of(before.begin(), before.end(),
                          [](const Segment& s) { return s.heard == Heard::Hum; }))
      << "no hum at start-up: " << Describe(before);
  sound.Kill();
  std::this_thread::sleep_for(4500ms);
  ASSERT_TRUE(sound.Start()) << "the sound server did not start again: " << sound.Log();
  ExpectHumBackAndTheNextCueHeard();
}

TEST_F(SoundServerComesAndGoes, StartedBeforeTheServerTheHumStartsWhenTheServerComes) {
  ASSERT_NO_FATAL_FAILURE(Launch(5));
  // Long enough for the attempts to connect to reach their longest interval.
  std::this_thread::sleep_for(5s);
  ASSERT_TRUE(sound.Start()) << sound.Log();
  ExpectHumBackAndTheNextCueHeard();
}

TEST_F(SoundServerComesAndGoes, WithNoServerEverTheCountdownRunsItsCourseAndCloseEndsTheProgram) {
  constexpr int kStart = 6;
  ASSERT_NO_FATAL_FAILURE(Launch(kStart));
  ASSERT_NO_FATAL_FAILURE(CountDownWatched(kStart));
  EXPECT_TRUE(CloseFromMenu()) << "the program did not end after Close";
}

TEST_F(SoundServerComesAndGoes, AFrozenServerNeverHoldsTheTickOrCloseUp) {
  constexpr int kStart = 30;  // the whole countdown with the server frozen
  ASSERT_TRUE(sound.Start()) << sound.Log();
  ASSERT_NO_FATAL_FAILURE(Launch(kStart));
  sound.Freeze();
  ASSERT_NO_FATAL_FAILURE(CountDownWatched(kStart));
  const std::optional<double> closeMs = CloseFromMenu();
  sound.Thaw();
  ASSERT_TRUE(closeMs) << "the program did not end after Close with the server frozen";
  std::printf("frozen sound server: Close to the end of the program %.0f ms\n", *closeMs);
  RecordProperty("close_to_exit_ms", std::to_string(*closeMs));
}

}  // namespace
}  // namespace tavorin::e2e
