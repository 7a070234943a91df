#pragma once
// Shows the interstitial panel 120 s (real time) after it was created.
#include "engine/component.h"
#include "engine/game_object.h"
#include "engine/handle.h"

class RewardPanel : public engine::Component {
 public:
  float timer = 120;
  engine::Ref<engine::GameObject> interstitialPanel;

  void Update() override;
};
