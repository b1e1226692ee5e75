// SPDX-FileCopyrightText: 2026 The tavorin clock developers
// SPDX-License-Identifier: MIT

#include "StandInAccessibilityService.h"

#include "PrivateBus.h"

namespace tavorin::e2e {

StandInAccessibilityService::StandInAccessibilityService(const std::string& answer) {
  std::string address;
  bus_ = StartPrivateBus(address);
  // Without a bus the service is never started; service_ stays -1 and BusAddress() stays empty.
  if (bus_ < 0 || address.empty()) return;
  std::string ready;
  service_ = StartAndReadLine({TAVORIN_ACCESSIBILITY_SERVICE_STANDIN, answer},
                              {{"DBUS_SESSION_BUS_ADDRESS", address}}, ready);
  // The address is given out only when the service's first line was exactly "ready".
  if (service_ > 0 && ready == "ready") address_ = address;
}

StandInAccessibilityService::~StandInAccessibilityService() {
  // The service is stopped first, then the bus it was connected to.
  StopProcess(service_);
  StopProcess(bus_);
}

}  // namespace tavorin::e2e
