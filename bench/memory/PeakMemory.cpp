// SPDX-FileCopyrightText: 2026 The tavorin clock developers
// SPDX-License-Identifier: MIT

// Peak resident memory of the program beside the bare window that wakes every 10 ms (the floor of
// bench/reference/), started in the same run, and the shared libraries that make up the most of
// the program's resident memory. Run inside tests/e2e/with_desktop.sh:
//   peak_memory [--rounds N] [PROGRAM...]
// Each round starts the reference and every program once; the median of N rounds (3 unless
// given) is reported. A program plays all its sounds meanwhile: it starts with both sounds on
// (the hum), then runs a countdown of 5 s (start cue, hum, alert). The reference runs as long.
// Several programs (builds to compare) are measured in the same rounds, the one built beside this
// benchmark unless any is named.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "Desktop.h"
#include "GadgetProcess.h"
#include "ProcStatus.h"

using namespace tavorin;
using namespace std::chrono_literals;

namespace {

// Where RACING is pressed, from the panel's top-left corner.
constexpr int kRacingX = 193, kRacingY = 118;
// From the window's appearance to the reading: the hum, then a 5 s countdown and its alert.
constexpr auto kBeforeRacing = 2s;
constexpr auto kAfterRacing = 9s;

// Resident kilobytes of each shared library mapped into a process, by path.
std::map<std::string, long long> LibraryKiB(pid_t pid) {
  std::map<std::string, long long> kib;
  std::istringstream lines(bench::ReadAll("/proc/" + std::to_string(pid) + "/smaps"));
  std::string mapped;
  for (std::string line; std::getline(lines, line);) {
    if (line.starts_with("Rss:")) {
      if (!mapped.empty()) kib[mapped] += std::atoll(line.c_str() + 4);
    } else if (!line.empty() && std::isxdigit(static_cast<unsigned char>(line[0])) &&
               line.find('-') < line.find(' ')) {
      // A mapping's header: address range, permissions, offset, device, inode, path.
      const std::size_t slash = line.find('/');
      mapped = slash != std::string::npos && line.find(".so", slash) != std::string::npos
                   ? line.substr(slash)
                   : "";
    }
  }
  return kib;
}

struct Reading {
  long long peakKiB = 0;
  std::map<std::string, long long> libraries;
};

// Starts `program` with `winIni`, lets it run (pressing RACING on the way when asked) and reads
// its peak resident memory and its libraries before it is stopped.
Reading Run(e2e::Desktop& desktop, const std::string& program, const std::string& winIni,
            bool countdown) {
  e2e::TempFolder config;
  if (!winIni.empty()) std::ofstream(std::filesystem::path(config.Path()) / "win.ini") << winIni;
  e2e::GadgetProcess process(config.Path(), {}, "", program);
  const auto window = desktop.FindClientOf(process.Pid(), 20000);
  if (!window) {
    std::fprintf(stderr, "the window of %s never appeared\n", program.c_str());
    std::exit(1);
  }
  std::this_thread::sleep_for(kBeforeRacing);
  if (countdown) {
    const e2e::ClientGeometry g = desktop.Geometry(*window);
    desktop.Click(g.x + kRacingX, g.y + kRacingY, 1);
  }
  std::this_thread::sleep_for(kAfterRacing);
  const std::string status = "/proc/" + std::to_string(process.Pid()) + "/status";
  return {bench::StatusField(status, "VmHWM"), LibraryKiB(process.Pid())};
}

double MedianMiB(std::vector<long long> kib) {
  std::sort(kib.begin(), kib.end());
  return kib.empty() ? 0 : static_cast<double>(kib[kib.size() / 2]) / 1024.0;
}

}  // namespace

int main(int argc, char** argv) {
  e2e::Desktop desktop;
  if (!desktop.Available()) {
    std::fprintf(stderr, "no X display: run inside tests/e2e/with_desktop.sh\n");
    return 1;
  }
  int rounds = 3;
  std::vector<std::string> programs;
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    if (arg == "--rounds" && i + 1 < argc)
      rounds = std::max(1, std::atoi(argv[++i]));
    else
      programs.push_back(arg);
  }
  const std::filesystem::path here = std::filesystem::path(argv[0]).parent_path();
  if (programs.empty()) programs.push_back((here.parent_path() / "tavorin-clock").string());
  const std::string reference = (here / "wake_every_10ms").string();
  const std::string winIni = "[tavorin]\nSND1=1\nSND2=1\nCOUNTDOWN=5\n";

  std::vector<long long> referenceKiB;
  std::vector<std::vector<long long>> programKiB(programs.size());
  std::vector<Reading> lastOfProgram(programs.size());
  Reading lastOfReference;
  for (int round = 0; round < rounds; ++round) {
    lastOfReference = Run(desktop, reference, "", false);
    referenceKiB.push_back(lastOfReference.peakKiB);
    for (std::size_t p = 0; p < programs.size(); ++p) {
      lastOfProgram[p] = Run(desktop, programs[p], winIni, true);
      programKiB[p].push_back(lastOfProgram[p].peakKiB);
    }
    std::fprintf(stderr, "round %d of %d done\n", round + 1, rounds);
  }

  const double floor = MedianMiB(referenceKiB);
  std::printf("peak resident memory (VmHWM), median of %d round(s)\n", rounds);
  std::printf("  %-60s %7.1f MiB\n", "reference: window waking every 10 ms", floor);
  for (std::size_t p = 0; p < programs.size(); ++p) {
    const double mib = MedianMiB(programKiB[p]);
    std::printf("  %-60s %7.1f MiB  %.2f x reference\n", programs[p].c_str(), mib, mib / floor);
  }
  for (std::size_t p = 0; p < programs.size(); ++p) {
    std::vector<std::pair<long long, std::string>> largest;
    long long onlyHere = 0;
    for (const auto& [path, kib] : lastOfProgram[p].libraries) {
      largest.emplace_back(kib, path);
      if (!lastOfReference.libraries.contains(path)) onlyHere += kib;
    }
    std::sort(largest.rbegin(), largest.rend());
    largest.resize(std::min<std::size_t>(largest.size(), 15));
    std::printf("largest shared libraries of %s, resident KiB (* not in the reference):\n",
                programs[p].c_str());
    for (const auto& [kib, path] : largest) {
      std::printf("  %6lld %s%s\n", kib, lastOfReference.libraries.contains(path) ? " " : "*",
                  path.c_str());
    }
    std::printf("  %6lld in all the libraries the reference does not map\n", onlyHere);
  }
  return 0;
}
