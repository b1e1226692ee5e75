// SPDX-FileCopyrightText: 2026 The tavorin clock developers
// SPDX-License-Identifier: MIT

#pragma once

#include "ImageIndex.h"

namespace tavorin {

// A caption that the alert look turns red and the normal look turns yellow again: its top-left
// corner on the panel and its two images.
struct PanelLabel {
  int x;
  int y;
  int yellow;
  int red;
};

inline constexpr PanelLabel kPanelLabels[] = {
    {13, 5, img::ato_y, img::ato_r},          {91, 14, img::active_y, img::active_r},
    {229, 52, img::mainP_y, img::mainP_r},    {48, 112, img::stop_y, img::stop_r},
    {92, 112, img::slow_y, img::slow_r},      {135, 112, img::normal_y, img::normal_r},
    {179, 112, img::racing_y, img::racing_r},
};

}  // namespace tavorin
