#pragma once

#include <string_view>

#include "Painter.h"

namespace tavorin {

// The client area's width on an ordinary day, and on the birthday when the picture beside the
// panel shows too. The height never changes.
constexpr int kNormalClientWidth = kPanelWidth;
constexpr int kBirthdayClientWidth = kPanelWidth + kPictureWidth;

// What the birthday event changes on the main window, so the core drives it without knowing the
// window toolkit: the client width, the birthday picture, the caption and the menu language.
class WindowFace {
 public:
  virtual ~WindowFace() = default;
  // Resizes the client area, keeping the window's left and top edges where they are.
  virtual void SetClientWidth(int width) = 0;
  // Shows and enables the birthday picture, or hides and disables it.
  virtual void ShowPicture(bool shown) = 0;
  virtual void SetCaption(std::string_view utf8) = 0;
  // Re-applies the menu captions, the language check marks and the caption for the current
  // HangulMode and IsBirthday.
  virtual void ApplyLanguage() = 0;
};

}  // namespace tavorin
