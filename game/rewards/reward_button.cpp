#include "game/rewards/reward_button.h"

#include "engine/game_object.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "game/core/money_format.h"
#include "game/ui/game_ui.h"

void RewardButton::Awake() {
  _button = GetComponent<engine::Button>();
  if (engine::Button* b = _button.Get(); b && !noAds) b->onClick.Add(this, [this] { GiveReward(); });
}

void RewardButton::SetAmount(double amount) {
  _amount = amount;
  if (engine::Text* t = amountText.Get()) MoneyFormat::Default(amount, t->text);
}

// The advertisement request joins here with the advertisement flow.
void RewardButton::GiveReward() {
  if (CloseDialogAfterClick && GameUI::instance) GameUI::instance->DialogClose();
}
