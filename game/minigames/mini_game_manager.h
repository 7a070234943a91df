#pragma once
// City side: hides the mini-game object `mg` when it is created.
#include "engine/component.h"
#include "engine/handle.h"

class MiniGameManager : public engine::Component {
 public:
  engine::Ref<engine::GameObject> mg;
  void Awake() override {
    if (engine::GameObject* o = mg.Get()) o->SetActive(false);
  }
};
