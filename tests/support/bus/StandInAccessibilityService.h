// SPDX-FileCopyrightText: 2026 The tavorin clock developers
// SPDX-License-Identifier: MIT

#pragma once

#include <sys/types.h>

#include <string>

namespace tavorin::e2e {

// A private session bus for one test, with the stand-in accessibility service on it: the name
// org.a11y.Bus taken by a process that answers late or never. The program under test is pointed
// at it through DBUS_SESSION_BUS_ADDRESS; both processes end with this object.
class StandInAccessibilityService {
 public:
  // `answer` as accessibility_service_standin takes it: "silent" or "late:<ms>".
  explicit StandInAccessibilityService(const std::string& answer);
  ~StandInAccessibilityService();
  StandInAccessibilityService(const StandInAccessibilityService&) = delete;
  StandInAccessibilityService& operator=(const StandInAccessibilityService&) = delete;

  // Empty when the bus or the service did not start.
  const std::string& BusAddress() const { return address_; }

 private:
  pid_t bus_ = -1;
  pid_t service_ = -1;
  std::string address_;
};

}  // namespace tavorin::e2e
