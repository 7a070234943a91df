#pragma once
// The VIP panel: a gem reward that can be claimed once the VIP timer has
// counted a full day (claimInterval). The timer lives only in the
// preference store ("Subs1Timer", float seconds): it counts up in real time
// while the city scene runs and is advanced by the time away at load.
// Starting the scene and opening the VIP screen make the reward ready.
//
// The label reads the "ui_ready" term ("Ready!") with the claim button shown
// while the reward is ready, otherwise the remaining time.
#include <cstdint>

#include "engine/component.h"
#include "engine/game_object.h"
#include "engine/handle.h"
#include "engine/instance.h"

namespace engine {
class Text;
}

class SubscriptionUI : public engine::Component {
 public:
  static inline engine::Instance<SubscriptionUI> instance;

  static constexpr const char* kTimerKey = "Subs1Timer";
  static constexpr float claimInterval = 86400;

  engine::Ref<engine::Text> remainingTimeText;
  engine::Ref<engine::GameObject> ClaimButton;
  engine::Ref<engine::GameObject> VIPRewards;
  bool timerActive = false;

  static float currentTimer();
  static float remainingTimeInSeconds() { return claimInterval - currentTimer(); }

  void Awake() override;
  void Start() override;
  void Update() override;
  void OnDestroy() override;

  // Pays `count` gems with a shower of as many gem icons and starts a new day.
  void ClaimReward(int32_t count);
  // Makes the reward ready; the main screen calls it when it opens the VIP screen.
  void UpdateState();
  void MakeRewardReady();
  void ResetTimer();
  void UpdateUI();

 private:
  void StoreTimer(double seconds);
  // The timer as counted here, in double precision: near a day a float
  // cannot take a frame's time (its step there is 1/128 s), so adding to
  // the stored float would run the clock several percent off.
  double counted_ = 0;
  bool isInstance_ = false;
};
