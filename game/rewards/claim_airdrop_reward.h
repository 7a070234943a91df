#pragma once
// On each claim button of the airdrop dialog. A claim starts the plane
// button's cooldown; on the tutorial (free) button it also shows a shower of
// 15 coins and completes the plane tutorial. The payout itself is the
// button's own reward operation, which runs on the same press.
//
// A claim is a press of the free button, or on a button with a reward
// operation of its own (RewardButton) that operation's grant: an
// advertisement that could not be shown paid nothing, so the plane stays
// ready.
#include "engine/component.h"
#include "engine/handle.h"

namespace engine {
class Button;
}
class RewardButton;

class ClaimAirdropReward : public engine::Component {
 public:
  static constexpr int kTutorialCoins = 15;

  bool isTutorialRewardButton = false;
  engine::Ref<engine::Button> _button;  // null: the Button on this object

  void Start() override;
  void OnDestroy() override;
  void Clicked();

 private:
  engine::Ref<RewardButton> rewardSource_;  // the RewardButton whose grant counts as the claim
};
