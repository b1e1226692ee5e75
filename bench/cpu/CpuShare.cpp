// SPDX-FileCopyrightText: 2026 The tavorin clock developers
// SPDX-License-Identifier: MIT

// What the program costs while it runs, in each of its states, side by side with two reference
// windows showing the same panel through the same toolkit: one that wakes every 10 ms and paints
// nothing (the floor: what any countdown must cost) and one that repaints the whole panel every
// 10 ms (the ceiling). For each, the share of one CPU core taken by it and by the X server that
// shows it, its wake-ups per second (all threads), the cost of one wake-up, and at the end the
// program's peak resident memory. Run inside tests/e2e/with_desktop.sh:
//   cpu_share [SECONDS] [--rounds N] [PROGRAM...]
// SECONDS in each state (60 unless given); N rounds, each measuring every row once, the median of
// the rounds reported (1 unless given); several programs (builds to compare) are measured in the
// same rounds, the one built beside this benchmark unless any is named.
#include <X11/Xlib.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <sstream>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "Desktop.h"
#include "GadgetProcess.h"
#include "ProcStatus.h"

using namespace tavorin;
using tavorin::bench::ReadAll;
using tavorin::bench::StatusField;
using namespace std::chrono_literals;

namespace {

// Where the faces are pressed, from the panel's top-left corner.
constexpr int kFaceY = 118, kStopX = 60, kSlowX = 104, kRacingX = 193;
constexpr const char* kFakeTime = "/usr/lib/x86_64-linux-gnu/faketime/libfaketime.so.1";

// Time the threads of a process have spent on a CPU so far, in nanoseconds (the scheduler's own
// account, far finer than the clock ticks of /proc/PID/stat).
double CpuNs(pid_t pid) {
  double total = 0;
  std::error_code error;
  for (const auto& task :
       std::filesystem::directory_iterator("/proc/" + std::to_string(pid) + "/task", error)) {
    total += std::atof(ReadAll(task.path() / "schedstat").c_str());
  }
  return total;
}

// Every time a thread of the process has gone to sleep of its own accord so far, so every
// wake-up; a thread taken off the CPU by a busier machine did not ask to sleep and is not counted.
long long WakeUps(pid_t pid) {
  long long total = 0;
  std::error_code error;
  for (const auto& task :
       std::filesystem::directory_iterator("/proc/" + std::to_string(pid) + "/task", error)) {
    total += StatusField(task.path() / "status", "voluntary_ctxt_switches");
  }
  return total;
}

// The X server at the other end of our own connection to $DISPLAY.
pid_t XServerPid() {
  Display* display = XOpenDisplay(nullptr);
  if (!display) return -1;
  ucred peer{};
  socklen_t size = sizeof peer;
  const int got = getsockopt(ConnectionNumber(display), SOL_SOCKET, SO_PEERCRED, &peer, &size);
  XCloseDisplay(display);
  return got == 0 ? peer.pid : -1;
}

struct Cost {
  double program = 0;  // % of one core
  double server = 0;   // % of one core
  double wakeUps = 0;  // per second

  double Together() const { return program + server; }
  // Milliseconds of program and server time for each wake-up of the program.
  double PerWakeMs() const { return wakeUps > 0 ? Together() * 10.0 / wakeUps : 0; }
};

Cost Measure(pid_t program, pid_t server, std::chrono::seconds span) {
  const double program0 = CpuNs(program), server0 = CpuNs(server);
  const long long wakes0 = WakeUps(program);
  const auto start = std::chrono::steady_clock::now();
  std::this_thread::sleep_for(span);
  const double seconds =
      std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  const auto share = [&](double ns) { return 100.0 * ns / 1e9 / seconds; };
  return {share(CpuNs(program) - program0), share(CpuNs(server) - server0),
          static_cast<double>(WakeUps(program) - wakes0) / seconds};
}

// A started program with its window on the screen.
class Shown {
 public:
  Shown(e2e::Desktop& desktop, const std::string& program, const std::string& winIni,
        std::vector<std::pair<std::string, std::string>> env = {})
      : desktop_(desktop) {
    if (!winIni.empty()) std::ofstream(std::filesystem::path(config_.Path()) / "win.ini") << winIni;
    process_.emplace(config_.Path(), std::move(env), "", program);
    window_ = desktop.FindClientOf(process_->Pid(), 20000);
    if (!window_) {
      std::fprintf(stderr, "the window of %s never appeared\n", program.c_str());
      std::exit(1);
    }
    // Past the start-up work: the window mapped and painted, the first ticks done.
    std::this_thread::sleep_for(3s);
  }

  pid_t Pid() const { return process_->Pid(); }
  long long PeakKiB() const {
    return StatusField("/proc/" + std::to_string(Pid()) + "/status", "VmHWM");
  }
  void Press(int x, int y) {
    const e2e::ClientGeometry g = desktop_.Geometry(*window_);
    desktop_.Click(g.x + x, g.y + y, 1);
    std::this_thread::sleep_for(1s);
  }

 private:
  e2e::Desktop& desktop_;
  e2e::TempFolder config_;
  std::optional<e2e::GadgetProcess> process_;
  std::optional<Window> window_;
};

// Every figure of one program (or reference) in one state, over the rounds.
struct Row {
  std::string name;
  std::vector<Cost> rounds;

  Cost Median() const {
    const auto middle = [&](double Cost::*field) {
      std::vector<double> values;
      for (const Cost& c : rounds) values.push_back(c.*field);
      std::sort(values.begin(), values.end());
      return values.empty() ? 0 : values[values.size() / 2];
    };
    return {middle(&Cost::program), middle(&Cost::server), middle(&Cost::wakeUps)};
  }
  // The lowest and the highest of the rounds' program and X server shares together.
  std::pair<double, double> Spread() const {
    const auto [low, high] = std::minmax_element(
        rounds.begin(), rounds.end(),
        [](const Cost& a, const Cost& b) { return a.Together() < b.Together(); });
    return {low->Together(), high->Together()};
  }
};

struct Measured {
  std::map<std::string, Row> rows;
  std::vector<std::string> order;
  std::map<std::string, long long> peakKiB;

  void Add(const std::string& name, Cost c) {
    if (!rows.contains(name)) order.push_back(name);
    rows[name].name = name;
    rows[name].rounds.push_back(c);
  }
};

// One round of every state of one program.
void MeasureProgram(e2e::Desktop& desktop, pid_t server, std::chrono::seconds span,
                    const std::string& program, const std::string& label, Measured& out) {
  long long peak = 0;
  {
    // Both sounds off, a countdown long enough to outlast the measurement.
    Shown gadget(desktop, program, "[tavorin]\nCOUNTDOWN=599\n");
    out.Add(label + "clock (NORMAL)", Measure(gadget.Pid(), server, span));
    gadget.Press(kSlowX, kFaceY);
    out.Add(label + "SLOW", Measure(gadget.Pid(), server, span));
    gadget.Press(kStopX, kFaceY);
    out.Add(label + "STOP after its reset", Measure(gadget.Pid(), server, span));
    gadget.Press(kRacingX, kFaceY);
    out.Add(label + "countdown (RACING)", Measure(gadget.Pid(), server, span));
    peak = gadget.PeakKiB();
  }
  {
    Shown gadget(desktop, program, "[tavorin]\nCOUNTDOWN=1\n");
    gadget.Press(kRacingX, kFaceY);
    std::this_thread::sleep_for(2s);  // past its end
    out.Add(label + "ended countdown", Measure(gadget.Pid(), server, span));
    peak = std::max(peak, gadget.PeakKiB());
  }
  if (std::filesystem::exists(kFakeTime)) {
    // The date is April 22 for this program only; its clock runs on from there.
    Shown gadget(desktop, program, "",
                 {{"LD_PRELOAD", kFakeTime},
                  {"FAKETIME", "@2027-04-22 10:00:00"},
                  {"FAKETIME_DONT_FAKE_MONOTONIC", "1"}});
    out.Add(label + "birthday (clock, April 22)", Measure(gadget.Pid(), server, span));
  }
  out.peakKiB[label] = std::max(out.peakKiB[label], peak);
}

void Print(const Measured& m, const std::string& floorRow, const std::string& wholeRow) {
  const double floor = m.rows.at(floorRow).Median().Together();
  const double whole = m.rows.at(wholeRow).Median().Together();
  std::printf("%-44s %8s %8s %8s %15s %7s %7s %10s %9s\n", "median of rounds, % of one core",
              "program", "X server", "together", "rounds' range", "/floor", "/whole", "wake-ups/s",
              "ms/wake");
  for (const std::string& name : m.order) {
    const Cost c = m.rows.at(name).Median();
    const auto [low, high] = m.rows.at(name).Spread();
    std::printf("%-44s %8.3f %8.3f %8.3f %7.3f–%-7.3f %7.2f %7.3f %10.2f %9.3f\n", name.c_str(),
                c.program, c.server, c.Together(), low, high, floor > 0 ? c.Together() / floor : 0,
                whole > 0 ? c.Together() / whole : 0, c.wakeUps, c.PerWakeMs());
  }
  for (const auto& [label, kib] : m.peakKiB)
    std::printf("peak resident memory (VmHWM) %s: %.1f MiB\n",
                label.empty() ? "of the program" : label.c_str(),
                static_cast<double>(kib) / 1024.0);
}

}  // namespace

int main(int argc, char** argv) {
  e2e::Desktop desktop;
  const pid_t server = XServerPid();
  if (!desktop.Available() || server <= 0) {
    std::fprintf(stderr, "no X display: run inside tests/e2e/with_desktop.sh\n");
    return 1;
  }
  std::chrono::seconds span{60};
  int rounds = 1;
  std::vector<std::string> programs;
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    if (arg == "--rounds" && i + 1 < argc)
      rounds = std::max(1, std::atoi(argv[++i]));
    else if (!arg.empty() && std::isdigit(static_cast<unsigned char>(arg[0])))
      span = std::chrono::seconds(std::atoi(arg.c_str()));
    else
      programs.push_back(arg);
  }
  // An empty name is the program built beside this benchmark.
  if (programs.empty()) programs.emplace_back();
  const std::filesystem::path here = std::filesystem::path(argv[0]).parent_path();
  const std::string floorRow = "floor: wakes/10 ms, paints nothing";
  const std::string wholeRow = "ceiling: whole panel/10 ms";

  std::vector<std::string> labels;
  for (std::size_t p = 0; p < programs.size(); ++p) {
    std::string& label = labels.emplace_back();
    if (programs.size() > 1) label.append("[").append(std::to_string(p + 1)).append("] ");
  }

  std::printf("%ld s in each state, %d round(s)\n", static_cast<long>(span.count()), rounds);
  Measured measured;
  for (int round = 0; round < rounds; ++round) {
    for (const auto& [row, reference] :
         {std::pair{floorRow, "wake_every_10ms"}, std::pair{wholeRow, "whole_panel_every_10ms"}}) {
      Shown shown(desktop, (here / reference).string(), "");
      measured.Add(row, Measure(shown.Pid(), server, span));
    }
    // Each round starts with another program: where a program stands in a round (what the X
    // server did just before it) must not tell the builds apart.
    for (std::size_t turn = 0; turn < programs.size(); ++turn) {
      const std::size_t p = (turn + round) % programs.size();
      MeasureProgram(desktop, server, span, programs[p], labels[p], measured);
    }
    std::fprintf(stderr, "round %d of %d done\n", round + 1, rounds);
  }
  for (std::size_t p = 0; programs.size() > 1 && p < programs.size(); ++p)
    std::printf("[%zu] %s\n", p + 1, programs[p].c_str());
  if (!std::filesystem::exists(kFakeTime))
    std::printf("birthday: not measured, %s is missing\n", kFakeTime);
  Print(measured, floorRow, wholeRow);
  return 0;
}
