#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "FormFields.h"
#include "WindowFace.h"

namespace tavorin {

// A main window reduced to what the birthday event changes. Keeps the current width, picture and
// caption, and a log of the calls in order. ApplyLanguage logs which caption the window would
// then show, read from the fields at the time of the call.
class RecordingWindowFace : public WindowFace {
 public:
  explicit RecordingWindowFace(const FormFields& fields) : fields_(fields) {}

  int clientWidth = kNormalClientWidth;
  bool pictureShown = false;
  std::string caption;
  std::vector<std::string> calls;

  void SetClientWidth(int width) override {
    clientWidth = width;
    calls.push_back("width " + std::to_string(width));
  }
  void ShowPicture(bool shown) override {
    pictureShown = shown;
    calls.push_back(shown ? "show picture" : "hide picture");
  }
  void SetCaption(std::string_view utf8) override {
    caption = utf8;
    calls.push_back("caption " + caption);
  }
  void ApplyLanguage() override {
    calls.push_back(std::string("apply language, ") +
                    (fields_.IsBirthday ? "birthday" : "ordinary") + " caption");
  }

  std::vector<std::string> TakeCalls() {
    std::vector<std::string> taken;
    taken.swap(calls);
    return taken;
  }

 private:
  const FormFields& fields_;
};

}  // namespace tavorin
