// SPDX-FileCopyrightText: 2026 The tavorin clock developers
// SPDX-License-Identifier: MIT

#pragma once

#include "PanelAnnouncer.h"

namespace tavorin {

// What widget tests change inside an announcer that the program itself never does: the channel
// its news goes out on, so that a test hears it in place of assistive tools.
class PanelAnnouncerPeer {
 public:
  explicit PanelAnnouncerPeer(PanelAnnouncer& announcer) : announcer_(announcer) {}

  void SetChannel(PanelAnnouncer::Channel channel) const { announcer_.channel_ = channel; }

 private:
  PanelAnnouncer& announcer_;
};

}  // namespace tavorin
