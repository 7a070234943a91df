#pragma once
// The courier's reward: 90 s after the scene starts, and every 150 s after,
// the courier walks out; his panel offers six minutes of profit for an
// advertisement or one minute for free (with an interstitial when one is
// loaded). The offers' amounts follow the current profit every frame; the
// advertisement button can be pressed exactly while a rewarded
// advertisement is ready, the free one always. Timers run in real time.
//
// RewardPanel is the main screen's dialog of that name: whatever hides it
// also closes the dialog state, so the screen never thinks it still open.
//
// One per city scene; a second copy destroys its object.
#include <cstdint>

#include "engine/component.h"
#include "engine/game_object.h"
#include "engine/handle.h"
#include "engine/instance.h"
#include "game/core/money_format.h"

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
  engine::Ref<engine::Button> free, ad, timeTravel;
  engine::Ref<engine::GameObject> RewardPanel, effect;

  void Awake() override;
  void Start() override;
  void Update() override;
  void OnDestroy() override;

  // Asks for the advertisement; the panel stays open when none is ready, so
  // the free offer can still be taken.
  void ShowRewardedVideo();
  void ShowInterstitial();
  // The free offer: one minute of profit, and an interstitial when one is ready.
  void ClaimFree();
  void CloseButton();
  void OnComplete(bool result);

 private:
  void HidePanel();

  bool isInstance_ = false;
  // What the two counters show, so that a frame whose amounts did not
  // change formats no text.
  MoneyFormat::Shown shownAd_, shownFree_;
};
