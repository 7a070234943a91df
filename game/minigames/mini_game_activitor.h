#pragma once
// City side: hides `targetObj` when the scene starts. The timing settings are
// kept for the scene data; nothing shows the target again.
#include <cstdint>

#include "engine/component.h"
#include "engine/handle.h"

class MiniGameActivitor : public engine::Component {
 public:
  engine::Ref<engine::GameObject> targetObj;
  float minInactiveDuration = 0, maxInactiveDuration = 0;
  float minActiveDuration = 0, maxActiveDuration = 0;
  float timer = 0;
  int32_t counter = 0;

  void Start() override {
    ++counter;
    timer = 0;
    if (engine::GameObject* o = targetObj.Get()) o->SetActive(false);
  }
};
