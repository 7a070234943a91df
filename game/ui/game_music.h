#pragma once
// Keeps the music playing across scene loads: the first GameMusic stays with
// its object (and the music source on it); any later one is switched off and
// destroyed before its own music can start.
#include "engine/component.h"
#include "engine/instance.h"

class GameMusic : public engine::Component {
 public:
  static inline engine::Instance<GameMusic> instance;
  void Awake() override;
};
