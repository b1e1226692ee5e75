// SPDX-FileCopyrightText: 2026 The tavorin clock developers
// SPDX-License-Identifier: MIT

#include "ScreenReader.h"

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>
#include <regex>
#include <sstream>
#include <stdexcept>

#include "WaitUntil.h"

namespace tavorin::e2e {
// folder_ is declared before debugFile_, so the folder already exists when the file's path is
// built from it.
ScreenReader::ScreenReader() : debugFile_(folder_.Path() + "/orca-debug.txt") {
  pid_ = fork();
  if (pid_ < 0) throw std::runtime_error("fork failed");
  if (pid_ == 0) {
    // A group of its own, so that stopping it reaches whatever it started.
    setpgid(0, 0);
    execl(TAVORIN_SCREEN_READER, TAVORIN_SCREEN_READER, debugFile_.c_str(),
          static_cast<char*>(nullptr));
    // Reached only when execl failed.
    _exit(127);
  }
  // The group is set in both processes, so it exists before Stop can signal it, whichever process
  // runs first.
  setpgid(pid_, pid_);
}

ScreenReader::~ScreenReader() {
  Stop();
}

void ScreenReader::Stop() {
  if (pid_ <= 0) return;
  // A negative pid signals the whole group, and so everything the reader started.
  kill(-pid_, SIGTERM);
  // The reader gets up to 5 s to end cleanly; after that the group is killed and the reader
  // reaped.
  if (!WaitUntil([&] { return waitpid(pid_, nullptr, WNOHANG) == pid_; }, 5000, 20)) {
    kill(-pid_, SIGKILL);
    waitpid(pid_, nullptr, 0);
  }
  // Reset so that a second Stop, such as the destructor's, does nothing.
  pid_ = -1;
}

bool ScreenReader::WaitUntilOn(int timeoutMs) {
  // With `after` at 0, any line spoken so far counts.
  return WaitToSpeak("Screen reader on", 0, timeoutMs);
}

std::vector<std::string> ScreenReader::Spoken() const {
  std::vector<std::string> lines;
  std::ifstream in(debugFile_);
  for (std::string line; std::getline(in, line);) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    // The text stands in quotes, followed by the voice Orca chose ("'NORMAL, 14:05.'{...}").
    static const std::regex kSpoken("SPEECH OUTPUT: '(.*)' ?(\\{.*\\})?$");
    std::smatch spoken;
    // Group 1 is the text between the quotes; the greedy match runs to the last quote before the
    // optional braces.
    if (std::regex_search(line, spoken, kSpoken)) lines.push_back(spoken[1]);
  }
  return lines;
}

bool ScreenReader::WaitToSpeak(const std::string& text, std::size_t after, int timeoutMs) const {
  return WaitUntil(
      [&] {
        // The whole file is read again on every try, and a line matches when it contains `text`
        // anywhere.
        const std::vector<std::string> lines = Spoken();
        for (std::size_t i = after; i < lines.size(); ++i)
          if (lines[i].find(text) != std::string::npos) return true;
        return false;
      },
      timeoutMs, 50);
}

std::string ScreenReader::DebugOutput() const {
  // Empty when the file does not exist yet.
  std::ifstream in(debugFile_);
  std::ostringstream all;
  all << in.rdbuf();
  return all.str();
}

}  // namespace tavorin::e2e
