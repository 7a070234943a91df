#pragma once
// One offer of the time-travel panel: `TravelInSeconds` of the current
// profit at once, bought with gems or for a rewarded advertisement.
//
// The amount is fixed when the row shows: the advertisement variant pays
// exactly the amount shown, even if the profit rate changes before the
// player collects it; the gem variant works it out when bought. After an
// advertisement time travel the watch button stays hidden for 180 seconds
// of real time (preference "TimeTravelCooldown", counted down by the
// advertisement handler and aged by the time away at load), and the row
// shows the remaining time in its place.
#include <cstdint>

#include "engine/component.h"
#include "engine/handle.h"

namespace engine {
class Text;
class LocalizedText;
}  // namespace engine
class PriceTag;
class RewardButton;

class TimeTravelRow : public engine::Component {
 public:
  static constexpr const char* kCooldownKey = "TimeTravelCooldown";
  static constexpr const char* kPlacement = "bonus_3min";
  static constexpr float kCooldown = 180;
  static constexpr int kGemPurchaseCoins = 25;

  int32_t TravelInSeconds = 10;
  int32_t GemCost = 10;
  engine::Ref<engine::LocalizedText> TravelDurationText;  // parameter "VALUE": whole minutes
  engine::Ref<engine::Text> TravelProfitText;
  bool watchAdToBuy = false;
  engine::Ref<PriceTag> BuyButton;
  engine::Ref<RewardButton> WatchButton;
  engine::Ref<engine::Text> CooldownText;

  void OnEnable() override;
  void Start() override;
  void Update() override;
  void OnDestroy() override;

  // The gem variant's purchase (the gems are taken by the button).
  void PayTravelProfit();
  // The advertisement's completion.
  void CompleteMethod(bool completed);
  // Clears the cooldown.
  void WatchToTravelClick();

  // Seconds of cooldown left (at or below 0: none).
  static float Cooldown();
  // The profit of `seconds` at the current rate.
  static double TravelProfit(int32_t seconds);

 private:
  void RequestAdvertisement();
  void RefreshCooldown();
  bool clickAttached_ = false;
};
