/*
 * Shows one time-travel offer and carries it through either kind of payment. OnEnable works out
 * the profit and sets up the gem button or the watch button, and Update then swaps the watch
 * button with the countdown. A completed advertisement starts the cooldown and hands the watch
 * button's amount to the collect button, while PayTravelProfit credits the wallet directly. The
 * cooldown is one stored preference, so the advertisement rows share it.
 */
#include "game/rewards/time_travel_row.h"

#include <string>

#include "engine/game_object.h"
#include "engine/localization/localized_text.h"
#include "engine/prefs.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "game/core/game_handler.h"
#include "game/core/money_format.h"
#include "game/core/price_tag.h"
#include "game/core/screen_events.h"
#include "game/core/time_format.h"
#include "game/rewards/ad_handler.h"
#include "game/rewards/ad_reward_collect_button.h"
#include "game/rewards/ad_unit_controller.h"
#include "game/rewards/coin_spawner.h"
#include "game/rewards/reward_button.h"

namespace {
template <class T>
void Show(const engine::Ref<T>& part, bool show) {
  if (T* p = part.Get()) p->gameObject()->SetActive(show);
}
}  // namespace

float TimeTravelRow::Cooldown() { return engine::PlayerPrefs::GetFloat(kCooldownKey, 0); }

double TimeTravelRow::TravelProfit(int32_t seconds) {
  const GameHandler* wallet = GameHandler::instance.Get();
  // At 5 per second, 600 seconds are worth 3000; with no wallet the profit is 0.
  return (wallet ? wallet->ProfitPerSecond() : 0) * static_cast<double>(seconds);
}

void TimeTravelRow::OnEnable() {
  const double profit = TravelProfit(TravelInSeconds);
  // The division drops part minutes: 150 seconds show as 2, and anything under 60 as 0.
  if (engine::LocalizedText* duration = TravelDurationText.Get())
    duration->SetParameterValue("VALUE", std::to_string(TravelInSeconds / 60));
  if (engine::Text* text = TravelProfitText.Get()) text->text = "+" + MoneyFormat::Default(profit);
  if (watchAdToBuy) {
    Show(BuyButton, false);
    // The button keeps this amount, and CompleteMethod reads it back from there.
    if (RewardButton* watch = WatchButton.Get()) watch->SetAmount(profit);
    RefreshCooldown();
  } else {
    Show(BuyButton, true);
    if (PriceTag* buy = BuyButton.Get()) buy->SetAmount(GemCost);
    Show(WatchButton, false);
  }
}

void TimeTravelRow::Start() {
  engine::Button* button = nullptr;
  if (RewardButton* watch = WatchButton.Get()) button = watch->GetComponent<engine::Button>();
  // The flag prevents a second handler, which would send two requests for one tap, and tells
  // OnDestroy that there is one to remove.
  if (!button || clickAttached_) return;
  button->onClick.Add(this, [this] { RequestAdvertisement(); });
  clickAttached_ = true;
}

void TimeTravelRow::OnDestroy() {
  // The handler captures this row, so it has to come off a button that may outlive it.
  if (!clickAttached_) return;
  if (RewardButton* watch = WatchButton.Get())
    if (auto* button = watch->GetComponent<engine::Button>()) button->onClick.Remove(this);
}

void TimeTravelRow::Update() {
  if (watchAdToBuy) RefreshCooldown();
}

// Also when the row shows, so a row opened during a cooldown never shows
// the last remaining time it had.
void TimeTravelRow::RefreshCooldown() {
  const float cooldown = Cooldown();
  const bool coolingDown = cooldown > 0;
  Show(WatchButton, !coolingDown);
  Show(CooldownText, coolingDown);
  if (coolingDown)
    if (engine::Text* text = CooldownText.Get()) text->text = TimeFormat::FormatTime(cooldown);
}

void TimeTravelRow::RequestAdvertisement() {
  AdUnitController* ads = AdUnitController::Instance();
  if (!ads) return;  // no advertisement, nothing paid and no cooldown
  // Holds a Ref because the answer may arrive after the row is destroyed; it is then dropped.
  ads->ShowRewardedAd(kPlacement, [ref = engine::Ref<TimeTravelRow>(this)](bool completed) {
    if (TimeTravelRow* row = ref.Get()) row->CompleteMethod(completed);
  });
}

void TimeTravelRow::CompleteMethod(bool completed) {
  if (!completed) return;
  // Only a completed advertisement gets here, so after a refused one the player can try again at
  // once.
  engine::PlayerPrefs::SetFloat(kCooldownKey, kCooldown);
  const RewardButton* watch = WatchButton.Get();
  const double amount = watch ? watch->GetAmount() : 0;
  if (AdRewardCollectButton* collect = AdRewardCollectButton::instance.Get()) collect->SetButtonTypeToMoney(amount);
  if (AdHandler* handler = AdHandler::instance.Get()) handler->SetLastAdTime();
  ScreenEvents::OnRewardAmount.Invoke(MoneyFormat::DefaultV2(amount), ScreenEvents::RewardIcon::Money);
}

void TimeTravelRow::PayTravelProfit() {
  if (GameHandler* wallet = GameHandler::instance.Get()) wallet->AddToBalance(TravelProfit(TravelInSeconds), false);
  // The shower is a fixed 25 coins whatever the profit; the line above pays the money.
  if (CoinSpawner* coins = CoinSpawner::instance.Get()) coins->SpawnCoins(CoinType::Coin, kGemPurchaseCoins);
}

void TimeTravelRow::WatchToTravelClick() { engine::PlayerPrefs::SetFloat(kCooldownKey, 0); }
