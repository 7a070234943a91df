/*
 * Carries a reward from request to payment through a few shared fields. An entry point stores the
 * reason, and for money the amount; RewardedsHandler asks the advertisement wrapper, whose answer
 * arrives in CompleteMethod. A positive answer sets rewardConfirmed and runs PayReward, which
 * grants by reason and clears the fields. The handler also counts down the time-travel cooldown
 * kept in the preferences and spaces interstitials by the time of the last advertisement.
 */
#include "game/rewards/ad_handler.h"

#include <algorithm>

#include "engine/engine.h"
#include "engine/prefs.h"
#include "engine/time.h"
#include "game/core/money_format.h"
#include "game/core/screen_events.h"
#include "game/rewards/ad_reward_collect_button.h"
#include "game/rewards/ad_unit_controller.h"
#include "game/rewards/boost_manager.h"
#include "game/rewards/interstitials_handler.h"
#include "game/rewards/reward_events.h"
#include "game/rewards/rewardeds_handler.h"

namespace {
constexpr const char* kTimeTravelCooldownKey = "TimeTravelCooldown";
}

void AdHandler::SetRewardedReady(bool ready) {
  _isRewardedReady = ready;
  // Raised even when the value stays the same, so listeners have to accept repeats.
  OnRewardedStatusChanged.Invoke();
}

void AdHandler::Awake() {
  // A duplicate leaves before isInstance_ is set, so its OnDestroy can't clear the real instance
  // and its Update does nothing.
  if (instance && instance.Get() != this) {
    engine::Destroy(gameObject());
    return;
  }
  instance = this;
  isInstance_ = true;
  if (!transform().parent()) engine::DontDestroyOnLoad(gameObject());
  if (!GetComponent<RewardedsHandler>()) gameObject()->AddComponent<RewardedsHandler>();
  if (!GetComponent<InterstitialsHandler>()) gameObject()->AddComponent<InterstitialsHandler>();
}

void AdHandler::OnDestroy() {
  if (isInstance_) instance.Clear();
  isInstance_ = false;
}

void AdHandler::Update() {
  if (!isInstance_) return;
  // The cooldown is read back only when the preferences changed: it stands
  // at 0 most of the time, and while it runs the write below changes them.
  const uint64_t revision = engine::PlayerPrefs::Revision();
  if (revision != cooldownReadAt_) {
    cooldown_ = engine::PlayerPrefs::GetFloat(kTimeTravelCooldownKey, 0);
    cooldownReadAt_ = revision;
  }
  // Unscaled time keeps the cooldown running while the game clock is stopped. The last step may
  // store a value just below zero: 0.01 left and a 0.02 s frame give -0.01, after which the writes
  // stop.
  if (cooldown_ > 0)
    engine::PlayerPrefs::SetFloat(kTimeTravelCooldownKey, cooldown_ - engine::Time::unscaledDeltaTime());
}

void AdHandler::SetLastAdTime() { lastAdTime = static_cast<float>(engine::Time::realtimeSinceStartup()); }

bool AdHandler::canShowInterstitialYet() const {
  // With the last advertisement at 300 s this turns true just after 420 s. As lastAdTime starts at
  // 0, the first 120 s are closed too.
  return lastAdTime + AD_INTERVAL < static_cast<float>(engine::Time::realtimeSinceStartup());
}

bool AdHandler::isAdReady(AdType type) const {
  if (type == AdType::Banner) return false;
  const AdUnitController* ads = AdUnitController::Instance();
  return ads && ads->IsRewardedReady();
}

void AdHandler::ShowRewardedAdForProfitBoost() {
  // Set before Show, since the wrapper can answer within that call and PayReward then reads the
  // reason.
  reason = RewardReason::ProfitBoost;
  if (auto* r = GetComponent<RewardedsHandler>()) r->Show("boost_2xmoney");
}

void AdHandler::ShowRewardedAdForSpeedBoost() {
  reason = RewardReason::SpeedBoost;
  if (auto* r = GetComponent<RewardedsHandler>()) r->Show("boost_2xspeed");
}

// Only records what to pay. Unlike the two boost entries it makes no request itself.
void AdHandler::ShowRewardedAd(double amount) {
  reason = RewardReason::Bonus;
  bonusAmount = amount;
}

void AdHandler::ShowRewardedAdForFreeReward(double amount) {
  reason = RewardReason::FreeReward_Bonus;
  bonusAmount = amount;
}

void AdHandler::ShowInterstitial() {
  if (!canShowInterstitialYet()) return;
  if (auto* i = GetComponent<InterstitialsHandler>()) i->Show();
}

void AdHandler::PayReward() {
  // Each confirmation pays once: the flag, reason and amount are reset at the end, so a second
  // call stops here.
  if (!rewardConfirmed) return;
  if (CurrentSource == SourceButton::TimeTravel)
    engine::PlayerPrefs::SetFloat(kTimeTravelCooldownKey, kTimeTravelCooldown);
  AdRewardCollectButton* collect = AdRewardCollectButton::instance.Get();
  switch (reason) {
    case RewardReason::ProfitBoost:
      if (BoostManager* b = BoostManager::instance.Get()) b->AddProfitBoost(kProfitBoostSeconds);
      break;
    case RewardReason::SpeedBoost:
      if (ScreenEvents::Present())
        if (BoostManager* b = BoostManager::instance.Get()) b->AddSpeedBoost(kSpeedBoostSeconds);
      break;
    case RewardReason::Bonus:
    case RewardReason::FreeReward_Bonus:
      if (collect) collect->SetButtonTypeToMoney(bonusAmount);
      ScreenEvents::OnRewardAmount.Invoke(MoneyFormat::DefaultV2(bonusAmount), ScreenEvents::RewardIcon::Money);
      break;
    case RewardReason::RushHour:
      if (collect) collect->SetButtonTypeToRushHour();
      ScreenEvents::OnRewardTerm.Invoke("ad_rush_hour_reward_info", ScreenEvents::RewardIcon::RushHour);
      break;
    case RewardReason::GoldenBus:
      RewardEvents::OnGoldenBusQueued.Invoke();
      break;
    case RewardReason::Nothing:
      break;
  }
  rewardConfirmed = false;
  reason = RewardReason::Nothing;
  bonusAmount = 0;
}

void AdHandler::PayRewardOnFail() {
  // Only a Bonus pays on failure, at a third: 900 arms 300 on the collect button. Other reasons
  // leave the fields untouched.
  if (reason != RewardReason::Bonus) return;
  if (AdRewardCollectButton* collect = AdRewardCollectButton::instance.Get())
    collect->SetButtonTypeToMoney(bonusAmount / 3);
  rewardConfirmed = false;
  reason = RewardReason::Nothing;
  bonusAmount = 0;
}

// ------------------------------------------------------------------ RewardedsHandler

AdHandler* RewardedsHandler::Handler() const { return GetComponent<AdHandler>(); }

void RewardedsHandler::Show(const std::string& placementKey) {
  if (AdHandler* h = Handler()) h->LogRewardedAdDemandedEvent();
  if (AdUnitController* ads = AdUnitController::Instance())
    ads->ShowRewardedAd(placementKey, [this](bool completed) { CompleteMethod(completed); });
  else
    CompleteMethod(false);
}

void RewardedsHandler::CompleteMethod(bool completed) {
  AdHandler* h = Handler();
  if (!completed) {
    if (h) h->rewardConfirmed = false;
    rewardedWatched = false;
    AdHandler::SetRewardedReady(false);
    return;
  }
  rewardedWatched = true;
  if (h) {
    // Raised first, because PayReward returns at once without it.
    h->rewardConfirmed = true;
    h->SetLastAdTime();
    h->LogRewardedAdSuccessfulEvent();
    h->PayReward();
  }
  CreateAndLoadRewardedAd();
  rewardedWatched = false;
}

// Publishes the wrapper's present readiness and loads nothing; AdUnitController requests the next
// advertisement itself when one is hidden.
void RewardedsHandler::CreateAndLoadRewardedAd() {
  const AdUnitController* ads = AdUnitController::Instance();
  AdHandler::SetRewardedReady(ads && ads->IsRewardedReady());
}
