#pragma once
// The boost and rush-hour advertisement button: interactable once a
// rewarded advertisement is ready (and from then on); a completed
// advertisement grants its reason's reward.
#include <cstdint>
#include <string>

#include "engine/component.h"
#include "engine/game_object.h"
#include "engine/handle.h"

namespace engine {
class Button;
}

class RewardedAdButton : public engine::Component {
 public:
  enum class RewardReason : int32_t {
    Nothing = 0,
    ProfitBoost = 1,
    SpeedBoost = 2,
    Bonus = 3,
    FreeReward_Bonus = 4,
    RushHour = 5,
    GoldenBus = 6,
    WelcomeBack = 7,
    LevelUp = 8,
    AirDrop = 9,
    TimeTravel = 10,
  };

  engine::Ref<engine::Button> rewardedButton;
  engine::Ref<engine::GameObject> RushHourPanel;
  RewardReason reason = RewardReason::Nothing;
  std::string placementKey;
  bool updateable = true;

  void Update() override;
  void ShowRewardedVideo();
  void CompleteMethod(bool completed);
};
