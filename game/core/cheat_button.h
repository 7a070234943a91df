#pragma once

#include "engine/component.h"
#include "engine/game_object.h"
#include "engine/handle.h"

// A hidden way into the debug panel: tapping the button m_clickCount times
// shows the panel and starts the count again.
class CheatButton : public engine::Component {
 public:
  int m_clickCount = 5;
  engine::Ref<engine::GameObject> m_cheatPanel;

  // Wired to the button's tap.
  void OnClick();
  // Wired to the panel's close button.
  void Close();

  int taps() const { return taps_; }

 private:
  int taps_ = 0;
};
