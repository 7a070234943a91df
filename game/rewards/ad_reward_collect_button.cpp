/*
 * Holds one armed reward and pays it on the button's click. The SetButtonType methods store type
 * and amount and raise armed_; PayReward lowers it, pays by type and raises OnRewardInfoHidden on
 * every path. There is a single slot, so arming again before a collection replaces the earlier
 * reward.
 */
#include "game/rewards/ad_reward_collect_button.h"

#include "engine/game_object.h"
#include "engine/ui/button.h"
#include "game/core/game_handler.h"
#include "game/core/screen_events.h"
#include "game/feedback/ui_sound_manager.h"
#include "game/rewards/coin_spawner.h"
#include "game/rewards/randomly_repeat_activate.h"
#include "game/rewards/reward_events.h"

void AdRewardCollectButton::Register() {
  if (registered_) return;
  registered_ = true;
  // A second button doesn't take over the instance, but its click is still hooked below.
  if (!instance) {
    instance = this;
    isInstance_ = true;
  }
  if (!_button) _button = GetComponent<engine::Button>();
  if (engine::Button* b = _button.Get()) b->onClick.Add(this, [this] { PayReward(); });
}

void AdRewardCollectButton::OnDestroy() {
  if (engine::Button* b = _button.Get()) b->onClick.Remove(this);
  if (isInstance_) instance.Clear();
  isInstance_ = false;
}

void AdRewardCollectButton::OnApplicationQuit() {
  // Only money is paid on quitting; an armed rush hour or speed bonus is left unpaid. Lowering
  // armed_ first keeps a later click from paying the same money again.
  if (!armed_ || CurrentType != CollectButtonType::Money) return;
  armed_ = false;
  if (GameHandler* wallet = GameHandler::instance.Get()) wallet->AddToBalance(_amount, false);
}

void AdRewardCollectButton::SetButtonTypeToMoney(double amount) {
  CurrentType = CollectButtonType::Money;
  _amount = amount;
  armed_ = true;
}

void AdRewardCollectButton::SetButtonTypeToRushHour() {
  CurrentType = CollectButtonType::RushHour;
  _amount = 0;
  armed_ = true;
}

void AdRewardCollectButton::SetButtonTypeToSpeedBonus() {
  CurrentType = CollectButtonType::SpeedBonus;
  _amount = 0;
  armed_ = true;
}

void AdRewardCollectButton::PayReward() {
  if (!armed_) {
    // The panel told of a reward paid elsewhere; nothing is armed here.
    ScreenEvents::OnRewardInfoHidden.Invoke();
    return;
  }
  // Lowered before the payment, so a reward armed by a listener of the events below stays armed
  // instead of being wiped afterwards.
  armed_ = false;
  switch (CurrentType) {
    case CollectButtonType::Money:
      if (_amount <= 0) break;  // a message with nothing armed (a boost offer's) pays nothing
      if (GameHandler* wallet = GameHandler::instance.Get()) wallet->AddToBalance(_amount, false);
      if (CoinSpawner* spawner = CoinSpawner::instance.Get())
        spawner->SpawnCoins(CoinType::Coin, kCoinsShown, transform().position());
      UI_SoundManager::Play(UISound::Coins);
      break;
    case CollectButtonType::RushHour:
      RewardEvents::OnRushHour.Invoke();
      if (RandomlyRepeatActivate* a = RushHourActivator.Get()) a->ResetTimer();
      break;
    case CollectButtonType::SpeedBonus:
      ScreenEvents::OnSpeedBoostStarted.Invoke();
      if (RandomlyRepeatActivate* a = SpeedButtonActivator.Get()) a->SetTimer(-60);
      break;
  }
  ScreenEvents::OnRewardInfoHidden.Invoke();
}
