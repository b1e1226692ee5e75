// SPDX-FileCopyrightText: 2026 The tavorin clock developers
// SPDX-License-Identifier: MIT

#pragma once

#include <QObject>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <thread>

namespace tavorin {

struct StoredSettings;

// Writes the settings at Close on a thread of its own, so that the tick goes on while the write
// waits: for another copy of the program to finish its own write (the settings lock), for slow
// storage. The outcome comes back on the thread that asked.
class SettingsSaver : public QObject {
 public:
  // How a write ended: nothing when the settings are written, else the error's message.
  using Done = std::function<void(const std::optional<std::string>& failure)>;

  SettingsSaver() = default;
  // Waits for a write under way; its outcome is not reported.
  ~SettingsSaver() override;

  // Starts writing the settings into the file; `done` follows on this object's thread. Only one
  // write at a time: not to be called while Busy().
  void Start(std::filesystem::path file, const StoredSettings& settings, Done done);
  bool Busy() const { return writer_.joinable(); }

 private:
  std::thread writer_;
};

}  // namespace tavorin
