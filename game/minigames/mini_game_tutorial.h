#pragma once
// City side: the first-time pointer towards the mini-game. The finger shows
// once, when the mini-game icon first becomes active, and goes for good
// ("miniGameTutorial" = 1) once the mini-game panel has been opened.
#include "engine/component.h"
#include "engine/handle.h"

class MiniGameTutorial : public engine::Component {
 public:
  engine::Ref<engine::GameObject> finger;
  engine::Ref<engine::GameObject> panel;
  engine::Ref<engine::GameObject> icon;
  bool tutorial = true;

  void Awake() override;
  void Update() override;
};
