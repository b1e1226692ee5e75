// SPDX-FileCopyrightText: 2026 The tavorin clock developers
// SPDX-License-Identifier: MIT

#pragma once

#include "CueSink.h"
#include "FormFields.h"
#include "LocalDateTime.h"
#include "Painter.h"
#include "PanelState.h"
#include "TickPlan.h"
#include "TimeSample.h"
#include "WindowLook.h"

namespace tavorin {

// The panel's behaviour: the tick's stages and the mode buttons, painting through the painter,
// requesting sounds through the cue sink and changing the window's look. No clock, file
// or device access of its own.
//
// One class: every step reads and writes the same panel, birthday and form state, so the steps are
// member functions, kept in one source file per step:
//   PanelCore.cpp                 construction, the start-up values, Tick
//   PanelCoreBirthdayStages.cpp   BirthdayStages
//   PanelCoreClockStep.cpp        ClockStep
//   PanelCoreCountdownStep.cpp    CountdownStep
//   PanelCoreStopReset.cpp        StopReset
//   PanelCoreModeButtons.cpp      Press, PressStop, PressSlow, PressNormal, PressRacing,
//                                 CountdownLookReset
//   PanelCoreNextTick.cpp         NextTick
class PanelCore {
 public:
  PanelCore(Painter& painter, CueSink& cues, FormFields& fields, WindowLook& windowLook);

  // Start-up values of the birthday state and the panel state (before the first tick).
  void InitBirthdayState();
  void InitPanelState();

  // One tick: sample, birthday stages, then exactly one mode step. Never changes Mode.
  void Tick(const LocalDateTime& now);
  // A press of any mouse button at (x, y) on the panel: the only place Mode changes.
  void Press(int x, int y);
  // A press on the middle of one button face, for the keyboard and assistive tools: the same
  // press a mouse makes there, so RACING is ignored in the same states.
  void PressFace(TPanelMode face);
  // When the next tick is needed: at the 10 ms rate, or not before the next instant a tick could
  // paint something or request a cue. Worked out from the last sample; reads no clock.
  TickPlan NextTick() const;

  const TimeSample& Sample() const { return sample_; }
  const PanelState& State() const { return state_; }

 private:
  // Tests look at the birthday state through it (tests/support/panel).
  friend class PanelCorePeer;

  void BirthdayStages();
  void ClockStep();
  void CountdownStep();
  void StopReset();
  void PressStop();
  void PressSlow();
  void PressNormal();
  void PressRacing();
  void CountdownLookReset();

  Painter& painter_;
  CueSink& cues_;
  FormFields& fields_;
  WindowLook& windowLook_;
  TimeSample sample_;
  PanelState state_;
  BirthdayState birthday_;
  // Start-up or a press has left work that only the next tick can do (and its sample is too old
  // to plan from).
  bool tickOwed_ = true;
};

}  // namespace tavorin
