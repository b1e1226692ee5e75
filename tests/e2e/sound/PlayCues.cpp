// SPDX-FileCopyrightText: 2026 The tavorin clock developers
// SPDX-License-Identifier: MIT

// play_cues: requests cues from the real player at given moments, for tests and measurements that
// listen to the sound server's output.
//
//   play_cues <ms>:<cue> ... <ms>:Exit     cue: SystemLoop, StartCue, EndCue or Silence
//
// Each <ms> counts from start-up. For every request it prints one line to stdout:
//   <cue> <CLOCK_MONOTONIC ns when the request was made> <ns the request took>
// and when it exits, "Exit <CLOCK_MONOTONIC ns> 0".

#include <QCoreApplication>
#include <QTimer>
#include <chrono>
#include <cstdio>
#include <map>
#include <string>

#include "PulseCuePlayer.h"

namespace {

const std::map<std::string, tavorin::Cue> kCues = {
    {"SystemLoop", tavorin::Cue::SystemLoop},
    {"StartCue", tavorin::Cue::StartCue},
    {"EndCue", tavorin::Cue::EndCue},
    {"Silence", tavorin::Cue::Silence},
};

std::int64_t MonotonicNs() {
  return std::chrono::duration_cast<std::chrono::nanoseconds>(
             std::chrono::steady_clock::now().time_since_epoch())
      .count();
}

}  // namespace

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  tavorin::PulseCuePlayer player;
  bool exitGiven = false;
  for (int i = 1; i < argc; ++i) {
    const std::string step = argv[i];
    const auto colon = step.find(':');
    if (colon == std::string::npos) return 2;
    const int ms = std::stoi(step.substr(0, colon));
    const std::string name = step.substr(colon + 1);
    if (name == "Exit") {
      QTimer::singleShot(ms, Qt::PreciseTimer, &app, [] {
        std::printf("Exit %lld 0\n", static_cast<long long>(MonotonicNs()));
        QCoreApplication::quit();
      });
      exitGiven = true;
      continue;
    }
    const auto cue = kCues.find(name);
    if (cue == kCues.end()) return 2;
    QTimer::singleShot(ms, Qt::PreciseTimer, &app, [&player, cue] {
      const std::int64_t before = MonotonicNs();
      player.Play(cue->second);
      const std::int64_t after = MonotonicNs();
      std::printf("%s %lld %lld\n", cue->first.c_str(), static_cast<long long>(before),
                  static_cast<long long>(after - before));
      std::fflush(stdout);
    });
  }
  if (!exitGiven) return 2;
  return app.exec();
}
