// SPDX-FileCopyrightText: 2026 The tavorin clock developers
// SPDX-License-Identifier: MIT

#pragma once

#include <atomic>
#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>

#include "SystemTimeSetter.h"

namespace tavorin {

// Sets the system clock to the given microseconds since the epoch, without asking anyone; needs
// the right to change the clock, and does nothing without it.
using DirectClockSetter = std::function<void(std::int64_t epochMicroseconds)>;
void SetClockDirectly(std::int64_t epochMicroseconds);

// Sets the computer's clock through the system's time service (SetTime of
// org.freedesktop.timedate1 on the system bus), which asks polkit whether this user may, and may
// ask the user to authorise. The request is a step relative to the clock: the difference between
// the time asked for and the wall clock at the moment of asking, which the service adds to the
// clock when it acts, so that a request that waited (on a busy bus, on an authorisation prompt)
// never sets a time that has gone stale. Only when no such service answers is the clock set
// directly, by the same step from the clock at that moment. Everything happens on a thread of its
// own, so that the caller never waits on the bus: connecting to it, sending, awaiting the answer
// (at most kAnswerBound). Every failure is swallowed; a refusal is final.
class TimeServiceSetter : public SystemTimeSetter {
 public:
  // Long enough for a user to answer an authorisation prompt.
  static constexpr std::chrono::milliseconds kAnswerBound = std::chrono::minutes(2);

  explicit TimeServiceSetter(DirectClockSetter setDirectly = SetClockDirectly);
  void SetLocalTime(const LocalDateTime& time) override;

 private:
  // Tests wait until the requests are answered through it.
  friend class TimeServiceSetterPeer;

  DirectClockSetter setDirectly_;
  // How many requests are still connecting, being sent or awaiting their answer.
  std::shared_ptr<std::atomic<int>> underway_ = std::make_shared<std::atomic<int>>(0);
};

// The local time as microseconds since the epoch, by the C library and the zone's daylight rule
// (a local time that does not exist, or exists twice, gets the library's choice). None when a
// field is out of range or the library cannot convert it.
std::optional<std::int64_t> LocalTimeToEpochMicroseconds(const LocalDateTime& time);

}  // namespace tavorin
