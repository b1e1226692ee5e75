// SPDX-FileCopyrightText: 2026 The tavorin clock developers
// SPDX-License-Identifier: MIT

#include "StandInTimeService.h"

#include <signal.h>

#include "PrivateBus.h"

namespace tavorin::e2e {

StandInTimeService::StandInTimeService(const std::string& answer, const std::string& recordFile)
    : recordFile_(recordFile) {
  std::string address;
  bus_ = StartPrivateBus(address);
  // A failed bus leaves address_ empty, which BusAddress reports as nothing having started.
  if (bus_ < 0 || address.empty()) return;
  address_ = address;
  // A service that did not start also empties the address, so callers see a single failure signal.
  if (!Answer(answer)) address_.clear();
}

StandInTimeService::~StandInTimeService() {
  StopProcess(service_);
  // Resumes a bus frozen by FreezeBus before stopping it.
  ThawBus();
  StopProcess(bus_);
}

bool StandInTimeService::Answer(const std::string& answer) {
  StopProcess(service_);
  service_ = -1;
  if (answer.empty()) return true;
  std::string ready;
  // The service is started on the private bus and counts as started only if its first output line
  // is "ready".
  service_ = StartAndReadLine({TAVORIN_TIME_SERVICE_STANDIN, answer, recordFile_},
                              {{"DBUS_SYSTEM_BUS_ADDRESS", address_}}, ready);
  return service_ > 0 && ready == "ready";
}

void StandInTimeService::FreezeBus() {
  if (bus_ > 0) kill(bus_, SIGSTOP);
}

void StandInTimeService::ThawBus() {
  if (bus_ > 0) kill(bus_, SIGCONT);
}

}  // namespace tavorin::e2e
