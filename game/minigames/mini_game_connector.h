#pragma once
// Records, when a city scene starts, which scene a mini-game returns to
// ("ActiveCityId" = the active scene's build index).
#include "engine/component.h"

class MiniGameConnector : public engine::Component {
 public:
  void Start() override;
};
