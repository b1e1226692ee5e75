// SPDX-FileCopyrightText: 2026 The tavorin clock developers
// SPDX-License-Identifier: MIT

#include "PanelAnnouncer.h"

#include <QAccessible>

#include "PanelAccessible.h"

namespace tavorin {

const PanelAnnouncer::Channel PanelAnnouncer::kAssistiveTools = {
    &QAccessible::isActive, [](QWidget& panel) {
      QAccessibleInterface* access = QAccessible::queryAccessibleInterface(&panel);
      if (auto* panelAccess = dynamic_cast<PanelAccessible*>(access)) panelAccess->Announce();
    }};

PanelAnnouncer::Milestone PanelAnnouncer::MilestoneOf(const PanelState& state) {
  Milestone m;
  m.mode = state.Mode;
  m.lastMinute = state.Mode == mdRacing && state.AlertLook;
  m.ended = state.Mode == mdRacing && state.CountdownDone;
  return m;
}

void PanelAnnouncer::AfterTick(int nowSec, const PanelState& state) {
  if (nowSec == lookedAtSecond_) return;
  lookedAtSecond_ = nowSec;
  Look(state);
}

void PanelAnnouncer::AfterPress() {
  // The next tick paints what the press began (the clock's time, the countdown's first digits),
  // so a mode change is announced once, with what the panel then shows.
  lookedAtSecond_ = -1;
}

void PanelAnnouncer::Look(const PanelState& state) {
  if (!channel_.listening()) {
    // Whoever starts listening later hears only what changes from then on.
    announced_.reset();
    return;
  }
  const Milestone now = MilestoneOf(state);
  const bool changed = announced_ && *announced_ != now;
  announced_ = now;
  if (changed) channel_.announce(panel_);
}

}  // namespace tavorin
