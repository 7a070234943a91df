#pragma once
// The main screen's small warning that the game is not being saved. It shows
// while the persistence service reports a problem: a save that failed (until
// one succeeds again) or a save file that exists but cannot be read (for the
// whole run, since nothing may be written over it).
#include "engine/component.h"
#include "engine/game_object.h"

namespace engine {
class LocalizedText;
}

class SaveWarning : public engine::Component {
 public:
  engine::GameObject* Panel = nullptr;       // shown while there is a problem
  engine::LocalizedText* Message = nullptr;  // says which problem

  void Update() override;

 private:
  int shown_ = -1;  // the problem the message was last set for
};
