#pragma once
// The "collect" button of the reward-information panel. A reward armed on
// it (money, a rush hour or the main screen's speed bonus) is paid when the
// player taps it; the panel then closes. It keeps its type and amount until
// armed again, but pays each arming once: the panel also shows rewards paid
// elsewhere, and collecting those must not pay the last armed one again.
// Money still armed when the game quits is paid then, before the last save.
#include <cstdint>

#include "engine/component.h"
#include "engine/handle.h"
#include "engine/instance.h"

namespace engine {
class Button;
}
class RandomlyRepeatActivate;

class AdRewardCollectButton : public engine::Component {
 public:
  enum class CollectButtonType : int32_t { Money = 0, RushHour = 1, SpeedBonus = 2 };

  static inline engine::Instance<AdRewardCollectButton> instance;
  static constexpr int kCoinsShown = 20;

  CollectButtonType CurrentType = CollectButtonType::Money;
  double _amount = 0;
  engine::Ref<engine::Button> _button;  // null: the Button on this object
  engine::Ref<RandomlyRepeatActivate> SpeedButtonActivator, RushHourActivator;

  void Awake() override { Register(); }
  void OnDestroy() override;
  void OnApplicationQuit() override;
  // Registers the instance and hooks the button's click (once). Awake does
  // it; a builder that puts the button on a hidden panel calls it at once,
  // since a reward is armed before the panel first shows.
  void Register();

  void SetButtonTypeToMoney(double amount);
  void SetButtonTypeToRushHour();
  void SetButtonTypeToSpeedBonus();
  void PayReward();

 private:
  bool isInstance_ = false;
  bool registered_ = false;
  bool armed_ = false;  // armed and not yet paid
};
