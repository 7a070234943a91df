#pragma once
// The courier's reward: 90 s after the scene starts, and every 150 s after,
// the courier walks out; his panel offers six minutes of profit for an
// advertisement or one minute for an interstitial. The offers' amounts and
// the buttons' readiness follow the current profit and the advertisements
// every frame. Timers run in real time.
//
// One per city scene; a second copy destroys its object.
#include "engine/component.h"
#include "engine/game_object.h"
#include "engine/handle.h"
#include "engine/instance.h"

namespace engine {
class Button;
class Text;
}  // namespace engine
class RewardButton;

class RewardManager : public engine::Component {
 public:
  static inline engine::Instance<RewardManager> manager;

  static constexpr float kFirstVisit = 90;
  static constexpr float kBetweenVisits = 150;

  float timer = kFirstVisit;
  double count = 0;   // the advertisement offer: six minutes of profit
  double count2 = 0;  // the free offer: one minute of profit
  engine::Ref<RewardButton> AirdropRewardButton, AirdropFreeButton;
  engine::Ref<engine::Text> counterAd, counterFree;
  engine::Ref<engine::Button> free, ad, TimeTreval;
  engine::Ref<engine::GameObject> RewardPanel, effect;

  void Awake() override;
  void Start() override;
  void Update() override;
  void OnDestroy() override;

  void ShowRewardedVideo();
  void ShowInterstitial();
  void CloseButton();
  void OnComplete(bool result);

 private:
  bool isInstance_ = false;
};
