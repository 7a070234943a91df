/*
 * Folds a gem price, the wallet and an optional level gate into one button look. A new amount, a
 * balance or level event, enabling and a refused tap all lead to UpdateState, which gathers the
 * facts into a PurchaseLook and applies it with greyed_. Start attaches the tap handler, while
 * OnEnable and OnDisable pair the event subscriptions, which are keyed by this.
 */
#include "game/ui/buy_with_gem_button.h"

#include "engine/game_object.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/core/game_handler.h"
#include "game/core/live_game_data.h"
#include "game/core/new_game_data_model.h"
#include "game/feedback/ui_feedback.h"
#include "game/ui/buy_button.h"
#include "game/ui/purchase_look.h"

void BuyWithGemButton::SetAmount(int32_t amount) {
  _amount = amount;
  if (engine::Text* t = _text.Get()) t->text = (showCoinSprite ? "<sprite=1>" : "") + std::to_string(amount);
  UpdateState();
}

void BuyWithGemButton::SetHeader(const std::string& s) {
  if (engine::Text* t = HeaderText.Get()) t->text = s;
}

bool BuyWithGemButton::IsLevelEnough() const {
  const NewGameDataModel* data = LiveGameData::Get();
  // Without game data the level counts as 0, so a requirement above 0 fails.
  const int32_t level = data ? data->Player->Level : 0;
  return level >= requiredLevelToActive;
}

bool BuyWithGemButton::CanAfford() const {
  GameHandler* wallet = GameHandler::instance.Get();
  return wallet && wallet->CanBuyWithGems(_amount);
}

void BuyWithGemButton::FindOwnParts() {
  _image = GetComponent<engine::Image>();
  _button = GetComponent<engine::Button>();
}

void BuyWithGemButton::UpdateState() {
  FindOwnParts();
  PurchaseLook look;
  look.image = _image.Get();
  look.button = _button.Get();
  look.priceText = _text.Get();
  look.affordable = CanAfford();
  look.levelDependent = IsLevelDependentToShow;
  // Without the level gate requiredLevelToActive is ignored, whatever it holds.
  look.levelEnough = !IsLevelDependentToShow || IsLevelEnough();
  look.interactableMode = BehaviourWhenCanNotBuy == Behaviour::Interactable;
  look.canBuy = &CanBuyWithGemsSprite;
  look.canNotBuy = &canNotBuySprite;
  look.initialColor = initialColor;
  look.Apply(greyed_);
}

void BuyWithGemButton::Clicked() {
  UiFeedback::PlaySound(UiFeedback::Sound::ButtonClick);
  UiFeedback::SuccessHaptic();
  GameHandler* wallet = GameHandler::instance.Get();
  if (!wallet || !wallet->CanBuyWithGems(_amount)) {
    UpdateState();
    return;
  }
  // The gems leave the wallet before the action runs, so buyMethod already sees the reduced
  // balance.
  wallet->AddGemToBalance(-_amount);
  if (buyMethod) buyMethod();
}

void BuyWithGemButton::Start() {
  FindOwnParts();
  // clickAttached_ keeps a second handler off the button; two of them would charge twice for one
  // tap.
  if (engine::Button* button = _button.Get(); button && !clickAttached_) {
    button->onClick.Add(this, [this] { Clicked(); });
    clickAttached_ = true;
  }
}

void BuyWithGemButton::OnEnable() {
  FindOwnParts();
  // A button disabled while greyed keeps the colour it had before, or it
  // would come back grey for good.
  if (engine::Image* image = _image.Get(); image && !greyed_) initialColor = image->color;
  GameHandler::OnUpdateBalance.Add(this, [this] { UpdateState(); });
  if (IsLevelDependentToShow) BuyButton::LevelChangeEvent().Add(this, [this] { UpdateState(); });
  UpdateState();
}

void BuyWithGemButton::OnDisable() {
  GameHandler::OnUpdateBalance.Remove(this);
  // Removed without testing IsLevelDependentToShow, so switching that flag off while enabled
  // leaves no handler behind.
  BuyButton::LevelChangeEvent().Remove(this);
}
