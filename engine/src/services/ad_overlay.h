#pragma once
// What a full-screen advertisement looks like on the desktop: a dark screen
// over everything with the advertisement's kind (and a note under it when
// one is given), a countdown, and a close
// button ("AdCloseButton") that appears once the countdown has run out.
// Tapping the body counts as a click on the advertisement.
#include <functional>
#include <string>

#include "engine/handle.h"

namespace engine {

class GameObject;
class Text;

class AdOverlay {
 public:
  struct Actions {
    std::function<void()> close;
    std::function<void()> click;
  };

  void Open(const std::string& title, const std::string& note, Actions actions);
  // Shows the remaining seconds, or the close button once they are 0.
  void Update(float secondsLeft);
  void Close();
  bool IsOpen() const { return static_cast<bool>(root_); }

 private:
  Ref<GameObject> root_;
  Ref<Text> countdown_;
  Ref<GameObject> closeButton_;
  int shownSeconds_ = -1;
};

}  // namespace engine
