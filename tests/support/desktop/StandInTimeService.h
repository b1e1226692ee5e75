#pragma once

#include <sys/types.h>

#include <string>

namespace tavorin::e2e {

// A private bus that plays the system bus for one test, with the stand-in time service on it
// (none when `answer` is empty). The program under test is pointed at it through
// DBUS_SYSTEM_BUS_ADDRESS; both processes end with this object.
class StandInTimeService {
 public:
  // `answer` as time_service_standin takes it; every SetTime call is recorded in `recordFile`.
  StandInTimeService(const std::string& answer, const std::string& recordFile);
  ~StandInTimeService();
  StandInTimeService(const StandInTimeService&) = delete;
  StandInTimeService& operator=(const StandInTimeService&) = delete;

  // Empty when the bus or the service did not start.
  const std::string& BusAddress() const { return address_; }

 private:
  pid_t bus_ = -1;
  pid_t service_ = -1;
  std::string address_;
};

}  // namespace tavorin::e2e
