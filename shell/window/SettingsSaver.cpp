// SPDX-FileCopyrightText: 2026 The tavorin clock developers
// SPDX-License-Identifier: MIT

#include "SettingsSaver.h"

#include <exception>
#include <utility>

#include "IniFile.h"
#include "Settings.h"

namespace tavorin {

SettingsSaver::~SettingsSaver() {
  // The outcome it may have posted goes with this object.
  if (writer_.joinable()) writer_.join();
}

void SettingsSaver::Start(std::filesystem::path file, const StoredSettings& settings, Done done) {
  writer_ = std::thread([this, file = std::move(file), settings, done = std::move(done)] {
    std::optional<std::string> failure;
    try {
      IniFile profile(file);
      WriteStoredSettings(profile, settings);
    } catch (const std::exception& error) {
      failure = error.what();
    }
    QMetaObject::invokeMethod(
        this,
        [this, failure = std::move(failure), done] {
          writer_.join();
          done(failure);
        },
        Qt::QueuedConnection);
  });
}

}  // namespace tavorin
