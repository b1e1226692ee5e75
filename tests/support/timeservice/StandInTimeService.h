// SPDX-FileCopyrightText: 2026 The tavorin clock developers
// SPDX-License-Identifier: MIT

#pragma once

#include <sys/types.h>

#include <string>

namespace tavorin::e2e {

// A private bus that plays the system bus for one test, with the stand-in time service on it
// (none when `answer` is empty). The program under test is pointed at it through
// DBUS_SYSTEM_BUS_ADDRESS; both processes end with this object.
class StandInTimeService {
 public:
  // `answer` as time_service_standin takes it; every SetTime call is recorded in `recordFile`,
  // one line each: "<usec> <relative> <interactive> <authorisation allowed> <received>", the
  // last the wall clock's microseconds when the call came in.
  StandInTimeService(const std::string& answer, const std::string& recordFile);
  ~StandInTimeService();
  StandInTimeService(const StandInTimeService&) = delete;
  StandInTimeService& operator=(const StandInTimeService&) = delete;

  // Empty when the bus or the service did not start.
  const std::string& BusAddress() const { return address_; }

  // Ends the service and starts one that gives `answer` (none when empty) on the same bus, for a
  // program that stays connected to it; false when the new one did not start.
  bool Answer(const std::string& answer);

  // Stops and resumes the bus's daemon (SIGSTOP, SIGCONT): a bus that does not answer at all.
  void FreezeBus();
  void ThawBus();

 private:
  pid_t bus_ = -1;
  pid_t service_ = -1;
  std::string recordFile_;
  std::string address_;
};

}  // namespace tavorin::e2e
