// SPDX-FileCopyrightText: 2026 The tavorin clock developers
// SPDX-License-Identifier: MIT

#pragma once

#include <QWidget>
#include <optional>

#include "PanelState.h"

namespace tavorin {

// Tells assistive tools when the panel reaches a milestone: a mode change (a countdown's start
// among them), a countdown entering its last minute, a countdown's end. Nothing else is announced
// (a screen reader reads the clock's time when asked, it is not spoken unasked all day), and
// nothing at all is worked out while no assistive tool listens.
class PanelAnnouncer {
 public:
  // Whether anyone listens, and how the panel's news reaches them.
  struct Channel {
    bool (*listening)();
    void (*announce)(QWidget& panel);
  };
  // Assistive tools, through the news of the panel's accessible interface.
  static const Channel kAssistiveTools;

  explicit PanelAnnouncer(QWidget& panel) : panel_(panel) {}

  // After each tick: looks at the panel once per wall-clock second (`nowSec`) at most.
  void AfterTick(int nowSec, const PanelState& state);
  // After a press, which may have changed the mode: the next tick looks, whatever the second.
  void AfterPress();

 private:
  struct Milestone {
    TPanelMode mode = mdNormal;
    bool lastMinute = false;
    bool ended = false;
    bool operator==(const Milestone&) const = default;
  };
  static Milestone MilestoneOf(const PanelState& state);
  void Look(const PanelState& state);

  // Tests listen in through it (tests/support/widgets).
  friend class PanelAnnouncerPeer;

  QWidget& panel_;
  Channel channel_ = kAssistiveTools;
  int lookedAtSecond_ = -1;
  std::optional<Milestone> announced_;
};

}  // namespace tavorin
