#pragma once
// The bank building's collect button: it shows up every 35 to 50 seconds of
// game time and, when tapped, pays a slice of the current profit rate
// (profit per second x interval / 10), which does not count toward the
// player level. An unclaimed button simply stays; money does not pile up.
// A collect also sends a shower of coins from the button to the balance.
//
// Fill (optional) shows how far the bank has come toward its next button
// while none is shown.
#include "engine/component.h"
#include "engine/game_object.h"
#include "engine/handle.h"

namespace engine {
class Image;
class Text;
}  // namespace engine

class BankCollect : public engine::Component {
 public:
  static constexpr float INITIAL_INTERVAL = 40;
  static constexpr int kCoinsShown = 10;

  float rewardMultiplier = 1;
  float Interval = INITIAL_INTERVAL;
  float timer = 20;
  engine::Ref<engine::GameObject> CollectButton, PopUp, MoneyParticle;
  engine::Ref<engine::Text> PopUpText;
  engine::Ref<engine::Image> Fill;

  void Start() override;
  void Update() override;
  void CollectReward();
  // The amount a collect pays now.
  double RewardAmount() const;

 private:
  static float NewInterval();
  void ShowFill();
};
