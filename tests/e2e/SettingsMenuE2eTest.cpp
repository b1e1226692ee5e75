// SPDX-FileCopyrightText: 2026 The tavorin clock developers
// SPDX-License-Identifier: MIT

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/file.h>
#include <sys/timerfd.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <fstream>
#include <limits>
#include <regex>
#include <sstream>
#include <thread>

#include "Desktop.h"
#include "GadgetProcess.h"
#include "Painter.h"
#include "PanelHarness.h"
#include "PanelOnScreen.h"
#include "PanelReading.h"
#include "ScratchFolder.h"
#include "StandInTimeService.h"
#include "WaitUntil.h"

namespace tavorin::e2e {
namespace {

// How long the screen is watched for a change a user would see at once.
constexpr int kSeeMs = 5000;

// The real program over a win.ini of its own, looked at and worked from outside.
class SettingsMenuE2e : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!desktop.Available()) GTEST_SKIP() << "no X display: run through tests/e2e/with_desktop.sh";
  }

  std::string WinIniPath() const { return config.Path() + "/win.ini"; }

  // Starts the program over `winIni` (none when empty), its error output into the file
  // `errorOutput` when one is named, and waits for its window.
  void Start(const std::string& winIni,
             std::vector<std::pair<std::string, std::string>> extraEnv = {},
             const std::string& errorOutput = {}) {
    gadget.reset();
    std::filesystem::remove(WinIniPath());
    if (!winIni.empty()) WriteBytes(WinIniPath(), winIni);
    gadget.emplace(config.Path(), std::move(extraEnv), errorOutput);
    FindWindow();
  }

  // The window is looked up again after each style change, which may give it a new X window.
  void FindWindow() {
    const auto found = desktop.FindClientOf(gadget->Pid(), 10000);
    ASSERT_TRUE(found) << "the program's window never appeared";
    window = *found;
  }

  // The frame's outer top-left corner, where the settings place the window.
  Corner OuterCorner() { return desktop.OuterCorner(window); }

  bool StaysOnTop() {
    const auto state = desktop.AtomList(window, "_NET_WM_STATE");
    return std::find(state.begin(), state.end(), "_NET_WM_STATE_ABOVE") != state.end();
  }

  // Right-click on the panel's background (no button face there), then an item's access letter.
  // The window is first let finish its start-up picture (unless the panel has moved on from it)
  // and take the keyboard, as a user would see it.
  void ChooseFromMenu(const char* accessLetter, bool startUpPicture = true) {
    if (startUpPicture) {
      ASSERT_TRUE(WaitUntil([&] { return PanelShowsItsPicture(); }, kSeeMs, 20))
          << "panel not painted";
    }
    ASSERT_TRUE(desktop.WaitUntilActive(window, 5000)) << "the window never got the keyboard";
    const ClientGeometry client = desktop.Geometry(window);
    desktop.Click(client.x + 20, client.y + 20, 3);
    ASSERT_TRUE(desktop.WaitForPopupOf(gadget->Pid(), 10000)) << "no menu after the right-click";
    desktop.TypeKey(accessLetter);
  }

  bool PanelShowsItsPicture() {
    const ClientGeometry client = desktop.Geometry(window);
    return MismatchesOutsideDigitCells(desktop.Grab(client.x, client.y, kPanelWidth, kPanelHeight),
                                       InitialPanel()) == 0;
  }

  // Setup from the menu by its access letter; the dialog's window once it has the keyboard.
  Window OpenSetup(bool startUpPicture = true) {
    ChooseFromMenu("s", startUpPicture);
    const auto dialog = desktop.FindClientOf(gadget->Pid(), 10000, "Setupbox");
    EXPECT_TRUE(dialog) << "no Setupbox after the menu's S";
    if (!dialog) return 0;
    EXPECT_TRUE(desktop.WaitUntilActive(*dialog, 5000)) << "the dialog never got the keyboard";
    return *dialog;
  }

  void TypeKeys(std::initializer_list<const char*> keys) {
    for (const char* key : keys) desktop.TypeKey(key);
  }

  PanelReading ReadPanelOnScreen() {
    const ClientGeometry client = desktop.Geometry(window);
    return ReadPanel(CanvasFromGrab(desktop.Grab(client.x, client.y, kPanelWidth, kPanelHeight)));
  }

  // Presses RACING once the panel shows, and waits until it counts: from then on its hundredths
  // change at every tick.
  void StartCountdown() {
    ASSERT_TRUE(WaitUntil([&] { return PanelShowsItsPicture(); }, kSeeMs, 20));
    const ClientGeometry client = desktop.Geometry(window);
    const Point racing = FaceCentre(Button::Racing);
    desktop.Click(client.x + racing.x, client.y + racing.y, 1);
    ASSERT_TRUE(WaitUntil([&] { return ReadPanelOnScreen().bar == "RACING"; }, kSeeMs, 20));
  }

  // Watches the panel for a while: how many times what it shows changed. The longest it stood
  // still goes into the test's record.
  int PanelChangesWithin(std::chrono::milliseconds watched) {
    using Clock = std::chrono::steady_clock;
    const auto until = Clock::now() + watched;
    std::string shown = ReadPanelOnScreen().digits;
    auto lastChange = Clock::now();
    Clock::duration largestGap{};
    int changes = 0;
    while (Clock::now() < until) {
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
      const std::string now = ReadPanelOnScreen().digits;
      if (now == shown) continue;
      largestGap = std::max(largestGap, Clock::now() - lastChange);
      lastChange = Clock::now();
      shown = now;
      ++changes;
    }
    largestGap = std::max(largestGap, Clock::now() - lastChange);
    RecordProperty("largest_gap_between_panel_changes_ms",
                   static_cast<int>(
                       std::chrono::duration_cast<std::chrono::milliseconds>(largestGap).count()));
    return changes;
  }

  // Opens Setup, types an hour five hours from now over the selected hour and presses Enter
  // (OK); the hour typed, or -1 when the program could change the machine's clock.
  int NewHourTypedAndOk(bool startUpPicture = true) {
    // The program must not have CAP_SYS_TIME (capability 25) anywhere, or OK is not pressed.
    std::ifstream status("/proc/" + std::to_string(gadget->Pid()) + "/status");
    for (std::string line; std::getline(status, line);) {
      if (line.rfind("Cap", 0) != 0) continue;
      if (std::stoull(line.substr(line.find(':') + 1), nullptr, 16) & (1ull << 25)) {
        ADD_FAILURE() << "the program could change the clock: " << line;
        return -1;
      }
    }
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    const int newHour = (local.tm_hour + 5) % 24;
    if (OpenSetup(startUpPicture) == 0) return newHour;
    for (char digit : std::to_string(newHour)) desktop.TypeKey(std::string(1, digit).c_str());
    desktop.TypeKey("Return");
    return newHour;
  }

  TempFolder config;
  Desktop desktop;
  std::optional<GadgetProcess> gadget;
  Window window = 0;
};

TEST_F(SettingsMenuE2e, WinIniPlacesTheWindowAndChoosesCaptionAndStacking) {
  const struct {
    const char* winIni;
    Corner corner;
    const char* caption;
    bool above;
  } cases[] = {
      {"[tavorin]\nSX=100\nSY=60\nHANGULMODE=0\nALWAYTOP=0\n", {100, 60}, "ZOTA CLOCK", false},
      {"[other]\r\nSX=1\r\n[Tavorin]\r\nsx = 0x20\r\nSY=$C8\r\n", {32, 200}, "ZOTA 시계", true},
      {"[tavorin]\nSX=-40\nSY=300\n", {-40, 300}, "ZOTA 시계", true},
  };
  // mutter, xfwm4 and KWin put a window partly off the screen back on it when they first show
  // it: the place is the window manager's to refuse, and Close still writes back win.ini's.
  const std::string wm = std::getenv("TAVORIN_TEST_WM") ? std::getenv("TAVORIN_TEST_WM") : "";
  const bool keptOnScreen = wm == "mutter" || wm == "xfwm4" || wm == "kwin";
  for (const auto& c : cases) {
    Start(c.winIni);
    const Corner shown = keptOnScreen ? Corner{std::max(c.corner.x, 0), c.corner.y} : c.corner;
    EXPECT_EQ(OuterCorner(), shown) << c.winIni;
    EXPECT_EQ(desktop.Utf8Property(window, "_NET_WM_NAME"), c.caption) << c.winIni;
    EXPECT_EQ(StaysOnTop(), c.above) << c.winIni;
  }
  // The last window, partly off the screen, left where it was shown: Close keeps its place.
  ASSERT_TRUE(desktop.WaitUntilActive(window, 5000)) << "the window never got the keyboard";
  desktop.TypeKey("Menu");
  ASSERT_TRUE(desktop.WaitForPopupOf(gadget->Pid(), 10000)) << "no menu from the menu key";
  desktop.TypeKey("c");
  ASSERT_EQ(gadget->WaitForExit(5000), 0);
  EXPECT_NE(ReadBytes(WinIniPath()).find("SX=-40\nSY=300\n"), std::string::npos)
      << ReadBytes(WinIniPath());
}

TEST_F(SettingsMenuE2e, AlwaysOnTopTwiceKeepsThePlaceAndThePicture) {
  Start("[tavorin]\nSX=120\nSY=90\n");
  ASSERT_TRUE(StaysOnTop());
  for (const bool above : {false, true}) {
    ChooseFromMenu("t");
    EXPECT_TRUE(WaitUntil(
        [&] {
          FindWindow();
          return StaysOnTop() == above;
        },
        kSeeMs, 20))
        << "on top should now be " << above;
    EXPECT_TRUE(desktop.IsMapped(window));
    EXPECT_EQ(OuterCorner(), (Corner{120, 90}));
    EXPECT_TRUE(WaitUntil([&] { return PanelShowsItsPicture(); }, kSeeMs, 20));
  }
}

TEST_F(SettingsMenuE2e, CloseByItsAccessLetterEndsTheProgramAndWritesWinIni) {
  Start("; other programs\n[fonts]\nsize=9\n\n[tavorin]\nSX=100\nSY=60\nCOUNTDOWN=45\n\n[end]\n");
  ChooseFromMenu("c");
  EXPECT_EQ(gadget->WaitForExit(5000), 0);
  EXPECT_EQ(ReadBytes(WinIniPath()),
            "; other programs\n[fonts]\nsize=9\n\n[tavorin]\nSX=100\nSY=60\nCOUNTDOWN=45\n"
            "CODEPAGE=9\nSND1=0\nSND2=0\nHANGULMODE=1\nALWAYTOP=1\n\n[end]\n");
}

TEST_F(SettingsMenuE2e, SetupCountdownStartTakenOnEscapeIsWhatRacingCountsAndCloseWrites) {
  Start("[tavorin]\nSX=100\nSY=60\nHANGULMODE=0\n");
  const Window dialog = OpenSetup();
  ASSERT_NE(dialog, 0u);
  // From the hour box past the minute box to the countdown box, whose text Tab selects.
  TypeKeys({"Tab", "Tab", "4", "5", "Escape"});
  EXPECT_TRUE(WaitUntil([&] { return !desktop.IsMapped(dialog); }, kSeeMs, 20))
      << "Escape should close the dialog";

  // The RACING face; a start under a minute shows the alert look at once.
  const ClientGeometry client = desktop.Geometry(window);
  desktop.Click(client.x + 193, client.y + 118, 1);
  PanelReading reading;
  EXPECT_TRUE(WaitUntil(
      [&] {
        reading = ReadPanelOnScreen();
        return reading.bar == "RACING" &&
               std::regex_match(reading.digits, std::regex(R"(R0 R: R4[0-5] R: R\d\d)"));
      },
      kSeeMs, 50))
      << "the countdown should run from 45 s: " << reading.bar << " " << reading.digits;

  ChooseFromMenu("c", false);
  EXPECT_EQ(gadget->WaitForExit(5000), 0);
  EXPECT_NE(ReadBytes(WinIniPath()).find("COUNTDOWN=45\n"), std::string::npos)
      << ReadBytes(WinIniPath());
}

TEST_F(SettingsMenuE2e, CloseWaitsForAnotherCopysWriteWhileThePanelGoesOn) {
  const std::string before = "[tavorin]\nSX=100\nSY=60\n";
  Start(before);
  StartCountdown();
  // Another copy of the program in the middle of its own Close: it holds the settings lock.
  const int otherCopy =
      ::open((config.Path() + "/.win.ini.lock").c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
  ASSERT_GE(otherCopy, 0);
  ASSERT_EQ(::flock(otherCopy, LOCK_EX), 0);

  // It keeps the lock for longer than Close waits: the error box, and nothing written.
  ChooseFromMenu("c", false);
  EXPECT_GE(PanelChangesWithin(std::chrono::seconds(2)), 20)
      << "the panel stood still while Close waited";
  const auto box = desktop.FindClientOf(gadget->Pid(), 10000, "tavorin clock 1.00");
  ASSERT_TRUE(box) << "no error box once Close gave up waiting";
  EXPECT_EQ(ReadBytes(WinIniPath()), before);
  ASSERT_TRUE(desktop.WaitUntilActive(*box, 5000)) << "the error box never got the keyboard";
  desktop.TypeKey("Return");
  ASSERT_TRUE(WaitUntil([&] { return !desktop.IsMapped(*box); }, kSeeMs, 20));

  // It finishes while Close waits: the program writes and ends.
  ChooseFromMenu("c", false);
  EXPECT_GE(PanelChangesWithin(std::chrono::seconds(1)), 10)
      << "the panel stood still while Close waited";
  EXPECT_EQ(gadget->WaitForExit(0), -1) << "the program ended while another copy wrote";
  ::close(otherCopy);
  EXPECT_EQ(gadget->WaitForExit(5000), 0);
  EXPECT_EQ(ReadBytes(WinIniPath()).substr(0, before.size() + 11), before + "CODEPAGE=9\n");
}

// Learns from the kernel whether anyone set the machine's clock while it lived: a timer on the
// wall clock that never expires, and that the kernel cancels when the clock is set.
class ClockSetWatch {
 public:
  ClockSetWatch() : fd_(timerfd_create(CLOCK_REALTIME, TFD_NONBLOCK | TFD_CLOEXEC)) {
    itimerspec never{};
    never.it_value.tv_sec = std::numeric_limits<time_t>::max();
    armed_ = fd_ >= 0 && timerfd_settime(fd_, TFD_TIMER_ABSTIME | TFD_TIMER_CANCEL_ON_SET, &never,
                                         nullptr) == 0;
  }
  ~ClockSetWatch() {
    if (fd_ >= 0) close(fd_);
  }
  ClockSetWatch(const ClockSetWatch&) = delete;
  ClockSetWatch& operator=(const ClockSetWatch&) = delete;

  bool Armed() const { return armed_; }
  bool ClockWasSet() const {
    std::uint64_t expiries = 0;
    return read(fd_, &expiries, sizeof expiries) < 0 && errno == ECANCELED;
  }

 private:
  int fd_;
  bool armed_ = false;
};

// Microseconds since the epoch of the local time `at` with its hour replaced by `hour`.
std::int64_t AtHour(std::chrono::system_clock::time_point at, int hour) {
  const std::time_t seconds = std::chrono::system_clock::to_time_t(at);
  std::tm local{};
  localtime_r(&seconds, &local);
  local.tm_hour = hour;
  local.tm_isdst = -1;
  const auto subsecond =
      std::chrono::duration_cast<std::chrono::microseconds>(at.time_since_epoch()).count() %
      1'000'000;
  return static_cast<std::int64_t>(std::mktime(&local)) * 1'000'000 + subsecond;
}

// The time service was asked once, interactively, for a step that, added to its clock when the
// call came in, gives the hour typed: never a time that went stale while the call waited.
void ExpectOneStepToTheHour(const std::string& calls, int newHour) {
  long long step = 0, received = 0;
  int relative = -1, interactive = -1, mayAsk = -1;
  std::istringstream(calls) >> step >> relative >> interactive >> mayAsk >> received;
  EXPECT_EQ(std::count(calls.begin(), calls.end(), '\n'), 1) << calls;
  EXPECT_EQ(relative, 1);
  EXPECT_EQ(interactive, 1);
  EXPECT_EQ(mayAsk, 1) << "polkit may ask the user";
  const std::chrono::system_clock::time_point receivedAt{std::chrono::microseconds(received)};
  EXPECT_LT(std::abs(received + step - AtHour(receivedAt, newHour)), 1'000'000) << calls;
}

TEST_F(SettingsMenuE2e, SetupOkWithANewHourAsksTheTimeServiceOnceWithoutTheRightToSetTheClock) {
  const std::string record = config.Path() + "/set_time_calls";
  StandInTimeService service("accept", record);
  ASSERT_FALSE(service.BusAddress().empty()) << "the private bus or the stand-in did not start";
  Start("[tavorin]\nSX=100\nSY=60\n", {{"DBUS_SYSTEM_BUS_ADDRESS", service.BusAddress()}});

  // Hour and minute are read when the dialog opens and the seconds when OK is pressed: keep the
  // minute from turning over in between.
  WaitUntil([] { return std::time(nullptr) % 60 < 55; }, 10000, 100);
  const int newHour = NewHourTypedAndOk();
  ASSERT_GE(newHour, 0);
  std::string calls;
  EXPECT_TRUE(WaitUntil([&] { return !(calls = ReadBytes(record)).empty(); }, kSeeMs, 20))
      << "the time service was never asked";
  ExpectOneStepToTheHour(calls, newHour);
}

TEST_F(SettingsMenuE2e, SetupOkWhileTheSystemBusIsFrozenClosesKeepsThePanelTickingAndIsNotStale) {
  const std::string record = config.Path() + "/set_time_calls";
  StandInTimeService service("accept", record);
  ASSERT_FALSE(service.BusAddress().empty()) << "the private bus or the stand-in did not start";
  Start("[tavorin]\nSX=100\nSY=60\nCOUNTDOWN=300\nSND1=0\nSND2=0\n",
        {{"DBUS_SYSTEM_BUS_ADDRESS", service.BusAddress()}});
  StartCountdown();
  // The minute must not turn between the dialog's opening and the service's answer.
  WaitUntil([] { return std::time(nullptr) % 60 < 40; }, 30000, 100);

  service.FreezeBus();
  const int newHour = NewHourTypedAndOk(false);
  ASSERT_GE(newHour, 0);
  EXPECT_TRUE(
      WaitUntil([&] { return !desktop.FindClientOf(gadget->Pid(), 0, "Setupbox"); }, kSeeMs, 20))
      << "OK should close the dialog whatever the bus does";
  // The panel goes on counting while the bus stays frozen: what it shows keeps changing.
  EXPECT_GE(PanelChangesWithin(std::chrono::seconds(4)), 20)
      << "the panel stood still while the bus was frozen";
  EXPECT_TRUE(ReadBytes(record).empty()) << "a frozen bus passed a call on";

  service.ThawBus();
  std::string calls;
  EXPECT_TRUE(WaitUntil([&] { return !(calls = ReadBytes(record)).empty(); }, 30000, 20))
      << "the time service was never asked once the bus woke";
  ExpectOneStepToTheHour(calls, newHour);
  ChooseFromMenu("c", false);
  EXPECT_EQ(gadget->WaitForExit(5000), 0) << "the program should still answer its menu";
}

TEST_F(SettingsMenuE2e, SetupOkRefusedWithNoTimeServiceOrNoSystemBusClosesQuietlyAndRunsOn) {
  const struct {
    const char* what;
    const char* answer;  // as the stand-in time service gives it; empty: no service on the bus
    bool bus;            // false: no system bus at all
  } cases[] = {
      {"refused", "refuse", true},
      {"no time service", "", true},
      {"no system bus", "", false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    StandInTimeService service(c.answer, config.Path() + "/set_time_calls");
    ASSERT_FALSE(service.BusAddress().empty());
    const std::string systemBus =
        c.bus ? service.BusAddress() : "unix:path=" + config.Path() + "/no-system-bus";
    const std::string errorOutput = config.Path() + "/stderr";
    Start("[tavorin]\nSX=100\nSY=60\nSND1=0\nSND2=0\n", {{"DBUS_SYSTEM_BUS_ADDRESS", systemBus}},
          errorOutput);
    const ClockSetWatch clockWatch;
    ASSERT_TRUE(clockWatch.Armed());
    const std::string saidAtStart = ReadBytes(errorOutput);
    NewHourTypedAndOk();
    EXPECT_TRUE(
        WaitUntil([&] { return !desktop.FindClientOf(gadget->Pid(), 0, "Setupbox"); }, kSeeMs, 20))
        << "OK should close the dialog";
    // The clock goes on: its colon blinks twice a second.
    EXPECT_GE(PanelChangesWithin(std::chrono::seconds(2)), 3) << "the panel stood still after OK";
    // With no service the program tries the clock itself, and is refused.
    EXPECT_FALSE(clockWatch.ClockWasSet()) << "the machine's clock was set";
    EXPECT_EQ(ReadBytes(errorOutput), saidAtStart) << "a failure to set the clock is no news";
    ChooseFromMenu("c");
    EXPECT_EQ(gadget->WaitForExit(5000), 0) << "the program should still answer its menu";
  }
}

}  // namespace
}  // namespace tavorin::e2e
