#pragma once
// The airdrop dialog's choice of claim button, made each time the panel
// shows: the free button until the first airdrop has been claimed
// ("PlaneTutorial" = 1), the advertisement button from then on.
#include "engine/component.h"
#include "engine/game_object.h"
#include "engine/handle.h"

class AirdropPanel : public engine::Component {
 public:
  engine::Ref<engine::GameObject> FreeButton, AdButton;

  void OnEnable() override;
};
