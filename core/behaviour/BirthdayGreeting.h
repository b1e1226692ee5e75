#pragma once

namespace tavorin {

// The main window's caption on the birthday, in the menu language (UTF-8).
constexpr const char* BirthdayGreeting(bool hangul) {
  return hangul ? "오늘은 DORVAL(tavorin)의 생일!!!" : "HAPPY BIRTHDAY TO DORVAL(tavorin)";
}

}  // namespace tavorin
