// SPDX-FileCopyrightText: 2026 The tavorin clock developers
// SPDX-License-Identifier: MIT

#pragma once

#include <sys/types.h>

#include <string>
#include <vector>

#include "GadgetProcess.h"

namespace tavorin::e2e {

// A screen reader on the test desktop, as a blind user runs one: the AT-SPI bus and Orca
// (desktop/screen_reader.sh), whose debug output records every line it speaks. No sound is
// needed. Stopped, with everything it started, when the object goes.
class ScreenReader {
 public:
  ScreenReader();
  ~ScreenReader();
  ScreenReader(const ScreenReader&) = delete;
  ScreenReader& operator=(const ScreenReader&) = delete;

  // Waits until Orca has said that it is on; false if it never did.
  bool WaitUntilOn(int timeoutMs);
  // Every line spoken so far, in order, as Orca wrote it down.
  std::vector<std::string> Spoken() const;
  // Waits until a line spoken after the first `after` lines contains `text`; false if none did.
  bool WaitToSpeak(const std::string& text, std::size_t after, int timeoutMs) const;
  // Ends the reader and its bus, as when a user quits it.
  void Stop();
  // Orca's whole debug output, for a failure's message.
  std::string DebugOutput() const;

 private:
  TempFolder folder_;
  std::string debugFile_;
  pid_t pid_ = -1;
};

}  // namespace tavorin::e2e
