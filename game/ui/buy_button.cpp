/*
 * Keeps a price, shows whether it can be paid and charges it on a tap. SetAmount and SetLevels
 * store the price and call UpdateState, which works out affordability and passes it with the
 * button's parts to PurchaseLook. Balance and level events lead to the same UpdateState while the
 * button is enabled. Clicked checks the wallet again before charging instead of relying on the
 * look. When several levels are sold, _amount is derived and rewritten at each refresh.
 */
#include "game/ui/buy_button.h"

#include <cmath>
#include <limits>
#include <string>
#include <utility>

#include "engine/game_object.h"
#include "engine/tween.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/core/game_handler.h"
#include "game/core/live_game_data.h"
#include "game/core/money_format.h"
#include "game/core/new_game_data_model.h"
#include "game/feedback/ui_feedback.h"
#include "game/progression/player_level_handler.h"
#include "game/ui/purchase_look.h"

engine::Event<>& BuyButton::LevelChangeEvent() { return PlayerLevelHandler::OnLevelChange; }

namespace {
constexpr const char* kGemIcon = "<sprite=1>";
}  // namespace

void BuyButton::SetAmount(double amount) {
  // Ends selling several levels before UpdateState runs, which would otherwise replace the price
  // just set with a level plan.
  levelLimit_ = 1;
  levelPrice_ = nullptr;
  if (currency == Currency::Gems) {
    _amount = amount;
    // GemPrice reads _amount, so the raw amount is stored first and then replaced by its whole
    // part: 12.7 becomes 12, and the text, the check and the charge all agree.
    _amount = static_cast<double>(GemPrice());
    if (engine::Text* t = _text.Get()) t->text = (showCoinSprite ? kGemIcon : "") + std::to_string(GemPrice());
    UpdateState();
    return;
  }
  _amount = amount;
  if (engine::Text* t = _text.Get()) {
    MoneyFormat::Default(amount, t->text);
    if (showCoinSprite) t->text.insert(0, MoneyFormat::CoinIcon);
  }
  UpdateState();
}

// Gems are counted in whole numbers; a price beyond them (or not a number)
// is read as the nearest one that is, so it can never be paid by accident.
int32_t BuyButton::GemPrice() const {
  // Tested first because every comparison with NaN is false, and it would otherwise reach the cast
  // below, which is undefined for values an int32_t cannot hold.
  if (std::isnan(_amount)) return std::numeric_limits<int32_t>::max();
  if (_amount >= static_cast<double>(std::numeric_limits<int32_t>::max())) return std::numeric_limits<int32_t>::max();
  // The lower bound is the negated maximum, not the type's minimum, so that Clicked can negate the
  // price without overflow.
  if (_amount <= -static_cast<double>(std::numeric_limits<int32_t>::max())) return -std::numeric_limits<int32_t>::max();
  return static_cast<int32_t>(_amount);
}

void BuyButton::SetLevels(int32_t limit, MultiLevelPurchase::PriceOf price) {
  if (limit <= 1 || !price) {
    // price(0) is the next level's price. Without a price function, or when it has no value to
    // give, the current amount stays.
    const std::optional<double> next = price ? price(0) : std::nullopt;
    SetAmount(next.value_or(_amount));
    return;
  }
  levelLimit_ = limit;
  levelPrice_ = std::move(price);
  UpdateState();
}

MultiLevelPurchase::Plan BuyButton::LevelPlan() const {
  // A single purchase reports its price even with a count of 0, so callers must judge
  // affordability by the count and not by the total.
  if (!SellsSeveralLevels()) return {CanAfford() ? 1 : 0, _amount};
  GameHandler* wallet = GameHandler::instance.Get();
  return MultiLevelPurchase::For(wallet ? wallet->CurrentBalance : 0, levelLimit_, levelPrice_);
}

// What a tap buys, "x3 1.2K"; while not even one level is affordable, the
// next level's price, which is what the player saves up for.
void BuyButton::ShowLevelPlan(const MultiLevelPurchase::Plan& plan) {
  int32_t count = plan.count;
  double total = plan.total;
  // With levels at 100, 120 and 150, a balance of 250 shows x2 and 220, while a balance of 50
  // shows x1 and 100. If there is no next price the total is 0.
  if (count == 0) {
    count = 1;
    total = levelPrice_(0).value_or(0);
  }
  _amount = total;
  engine::Text* t = _text.Get();
  if (!t) return;
  t->text = "x" + std::to_string(count) + " ";
  if (showCoinSprite) t->text += MoneyFormat::CoinIcon;
  t->text += MoneyFormat::Default(total);
}

void BuyButton::SetHeader(const std::string& s) {
  if (engine::Text* t = HeaderText.Get()) t->text = s;
}

bool BuyButton::IsLevelEnough() const {
  const NewGameDataModel* data = LiveGameData::Get();
  // Without game data the level counts as 0, so only a requirement of 0 or less is met.
  const int32_t level = data ? data->Player->Level : 0;
  return level >= requiredLevelToActive;
}

bool BuyButton::CanAfford() const {
  GameHandler* wallet = GameHandler::instance.Get();
  if (!wallet) return false;
  return currency == Currency::Gems ? wallet->CanBuyWithGems(GemPrice()) : wallet->CanBuy(_amount);
}

void BuyButton::FindOwnParts() {
  _image = GetComponent<engine::Image>();
  _button = GetComponent<engine::Button>();
}

void BuyButton::UpdateState() {
  // Looked up on each refresh, since a price can be set before Start or OnEnable has run.
  FindOwnParts();
  PurchaseLook look;
  look.image = _image.Get();
  look.button = _button.Get();
  look.priceText = _text.Get();
  if (SellsSeveralLevels()) {
    const MultiLevelPurchase::Plan plan = LevelPlan();
    ShowLevelPlan(plan);
    // Taken from the plan and not from the text, which reads x1 even when no level can be paid.
    look.affordable = plan.count > 0;
  } else {
    look.affordable = CanAfford();
  }
  look.levelDependent = IsLevelDependentToShow;
  look.levelEnough = !IsLevelDependentToShow || IsLevelEnough();
  look.interactableMode = BehaviourWhenCanNotBuy == Behaviour::Interactable;
  look.canBuy = &canBuySprite;
  look.canNotBuy = &canNotBuySprite;
  look.initialColor = initialColor;
  // Apply keeps greyed_ up to date; OnEnable relies on it to tell the image's own colour from the
  // grey.
  look.Apply(greyed_);
}

void BuyButton::Clicked() {
  UiFeedback::PlaySound(UiFeedback::Sound::ButtonClick);
  GameHandler* wallet = GameHandler::instance.Get();
  if (currency == Currency::Gems) {
    UiFeedback::SuccessHaptic();
    if (!wallet || !wallet->CanBuyWithGems(GemPrice())) {
      UpdateState();
      return;
    }
    // The charge comes before the action, so buyMethod runs against the reduced balance.
    wallet->AddGemToBalance(-GemPrice());
    if (buyMethod) buyMethod();
    return;
  }
  UiFeedback::SelectionHaptic();
  bool bought = false;
  if (SellsSeveralLevels()) {
    // Copies: every level bought refreshes the prices, and with them this
    // button's price function.
    const MultiLevelPurchase::PriceOf price = levelPrice_;
    const std::function<void()> buy = buyMethod;
    // Buy charges level by level itself, so nothing is taken from the wallet here; a result of 0
    // means that not even one level was bought.
    bought = MultiLevelPurchase::Buy(levelLimit_, price, buy) > 0;
  } else if (wallet && wallet->CanBuy(_amount)) {
    wallet->AddToBalance(-_amount, false);
    if (buyMethod) buyMethod();
    bought = true;
  }
  if (bought) {
    // A little bounce says the purchase went through.
    engine::Tween::Kill(transform(), true, engine::TweenKind::Scale);
    engine::Tween::PunchScale(transform(), {0.12f, 0.12f, 0}, 0.3f, 6).SetRealTime();
  } else {
    // Nothing was bought, so the look is brought in line with the current balance here.
    UpdateState();
  }
}

void BuyButton::Start() {
  FindOwnParts();
  // The flag keeps the handler from being attached twice, which would make one tap buy twice.
  if (engine::Button* button = _button.Get(); button && !clickAttached_) {
    button->onClick.Add(this, [this] { Clicked(); });
    clickAttached_ = true;
  }
}

void BuyButton::OnEnable() {
  FindOwnParts();
  // A button disabled while greyed keeps the colour it had before, or it
  // would come back grey for good.
  if (engine::Image* image = _image.Get(); image && !greyed_) initialColor = image->color;
  // Events are missed while disabled, so the closing UpdateState catches up. It must follow the
  // colour capture above, as it may grey the image.
  GameHandler::OnUpdateBalance.Add(this, [this] { UpdateState(); });
  if (IsLevelDependentToShow) LevelChangeEvent().Add(this, [this] { UpdateState(); });
  UpdateState();
}

void BuyButton::OnDisable() {
  GameHandler::OnUpdateBalance.Remove(this);
  // Removed whatever IsLevelDependentToShow says now, as that public flag may have changed since
  // OnEnable.
  LevelChangeEvent().Remove(this);
}
