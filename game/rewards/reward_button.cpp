/*
 * Turns a tap into a rewarded advertisement request and a successful answer into an armed collect
 * button. FreeAirdrop skips both steps and credits the wallet itself. Both paths use _amount,
 * which stays 0 until SetAmount is called.
 */
#include "game/rewards/reward_button.h"

#include "engine/game_object.h"
#include "engine/prefs.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "game/core/game_handler.h"
#include "game/core/money_format.h"
#include "game/core/screen_events.h"
#include "game/rewards/ad_handler.h"
#include "game/rewards/ad_reward_collect_button.h"
#include "game/rewards/ad_unit_controller.h"

void RewardButton::Awake() {
  _button = GetComponent<engine::Button>();
  // noAds is read only here, so changing it later neither attaches nor removes the tap handler.
  if (engine::Button* b = _button.Get(); b && !noAds) b->onClick.Add(this, [this] { GiveReward(); });
}

void RewardButton::SetAmount(double amount) {
  _amount = amount;
  if (engine::Text* t = amountText.Get()) MoneyFormat::Default(amount, t->text);
}

void RewardButton::GiveReward() {
  // Asked before the dialog closes: closing pays a dialog's plain amount
  // unless the advertisement has already taken its place.
  if (AdUnitController* ads = AdUnitController::Instance()) {
    // The answer may come after this button is gone (a scene change).
    ads->ShowRewardedAd(placementKey, [self = engine::Ref<RewardButton>(this)](bool completed) {
      if (RewardButton* button = self.Get()) button->CompleteMethod(completed);
    });
  }
  if (CloseDialogAfterClick) ScreenEvents::OnDialogCloseAsked.Invoke();
}

void RewardButton::CompleteMethod(bool completed) {
  if (!completed) return;
  // Passes on the amount held when the answer arrives, not the one at the tap.
  if (AdRewardCollectButton* collect = AdRewardCollectButton::instance.Get()) collect->SetButtonTypeToMoney(_amount);
  if (AdHandler* handler = AdHandler::instance.Get()) handler->SetLastAdTime();
  ScreenEvents::OnRewardAmount.Invoke(MoneyFormat::Default(_amount), ScreenEvents::RewardIcon::Money);
  OnRewarded.Invoke();
}

void RewardButton::FreeAirdrop() {
  if (GameHandler* wallet = GameHandler::instance.Get()) wallet->AddToBalance(_amount, true);
  engine::PlayerPrefs::SetInt("PlaneTutorial", 1);
  // Raised before the close request, so a listening dialog knows of the grant by the time it is
  // asked to close.
  OnRewarded.Invoke();
  ScreenEvents::OnDialogCloseAsked.Invoke();
}
