/*
 * Counts money earned in play toward a target set from the current profit, shows it as a moving
 * bar, and raises the player's level on request. An earning only adds to a running sum; the next
 * balance update turns that sum into a fill target, and the per-frame update moves the bar there,
 * then saves the fill and shows or hides the button. Start rebuilds the sum from the saved fill. A
 * separate countdown schedules interstitial advertisements.
 */
#include "game/progression/player_level_handler.h"

#include <algorithm>
#include <cmath>

#include "engine/localization/localized_text.h"
#include "engine/time.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"
#include "game/core/game_handler.h"
#include "game/core/live_game_data.h"
#include "game/core/new_game_data_model.h"
#include "game/core/player_model.h"
#include "game/core/screen_events.h"
#include "game/core/wallet_events.h"
#include "game/feedback/ui_sound_manager.h"
#include "game/persistence/persist_data.h"
#include "game/rewards/ad_handler.h"
#include "game/rewards/ad_unit_controller.h"
#include "game/timers/timer.h"

namespace {

PlayerModel* Player() {
  NewGameDataModel* data = LiveGameData::Get();
  return data && data->Player ? data->Player.get() : nullptr;
}

double ProfitPerSecond() {
  const GameHandler* wallet = GameHandler::instance.Get();
  return wallet ? wallet->ProfitPerSecond() : 0;
}

// The bar's fill in single precision, as the slider holds it. A target of 0
// (no profit yet) makes any earning a full bar and no earning an empty one.
float Fraction(double earned, double target) { return static_cast<float>(earned / target); }

}  // namespace

int32_t PlayerLevelHandler::Level() const {
  const PlayerModel* p = Player();
  return p ? p->Level : 0;
}

void PlayerLevelHandler::Awake() {
  // A second component stops here and stays unsubscribed from earnings and level-up requests, so
  // neither is handled twice.
  if (instance) return;
  instance = this;
  isInstance_ = true;
  positiveEarning_ =
      WalletEvents::OnPositiveEarning.Connect([this](double amount) { BalanceChangedPositively(amount); });
  levelUpAsked_ = WalletEvents::OnLevelUpAsked.Connect([this] { playerLevelUp(); });
}

void PlayerLevelHandler::OnDestroy() {
  // Only the component that claimed the instance may clear it; a duplicate being destroyed must
  // leave it in place.
  if (!isInstance_) return;
  positiveEarning_.Disconnect();
  levelUpAsked_.Disconnect();
  Timer::Cancel(_interstitialTimer);
  instance.Clear();
  isInstance_ = false;
}

// These handlers follow the enabled state, while the earnings connection made in Awake lasts until
// OnDestroy. Money earned while disabled is still summed, and the next balance update after
// enabling shows it.
void PlayerLevelHandler::OnEnable() {
  GameHandler::OnUpdateBalance.Add(this, [this] { UpdateUI(); });
  PersistData::OnLoadDataComplete.Add(this, [this] { UpdateUI(); });
  AdUnitController::InterstitialAdCompleted.Add(this, [this] { OnInterstitialAdCompleted(); });
}

void PlayerLevelHandler::OnDisable() {
  GameHandler::OnUpdateBalance.Remove(this);
  PersistData::OnLoadDataComplete.Remove(this);
  AdUnitController::InterstitialAdCompleted.Remove(this);
}

void PlayerLevelHandler::Start() {
  setStrings();
  ShowLevel();
  const PlayerModel* p = Player();
  const float progress = p ? p->CurrentProgress : 0;
  // The fill must be restored before CheckProgress, which writes barValue_ back to the player and
  // would otherwise replace the saved progress with 0.
  SetBar(progress);
  // The target is a snapshot: profit that changes later does not move it until the next level-up.
  targetBalance = getTargetToLevelUp();
  // Only the fill is saved, so the sum is rebuilt from it: a fill of 0.5 with a target of 900
  // gives 450. The cap is needed because the bar's last step can leave a fill slightly above 1.
  amountEarned = std::min(targetBalance * static_cast<double>(progress), targetBalance);
  CheckProgress();
  StartInterstitialAdsTimer(kFirstInterstitialDelay);
  OnLevelChange.Invoke();
}

void PlayerLevelHandler::setStrings() {
  const auto& keys = RankTable::Keys();
  for (size_t i = 0; i < keys.size(); ++i) RankList[i] = std::string(keys[i]);
}

void PlayerLevelHandler::SetBar(float value) {
  barValue_ = value;
  if (engine::Slider* s = playerProgressBar.Get()) s->SetValueWithoutNotify(value);
}

void PlayerLevelHandler::ShowLevel() {
  if (engine::LocalizedText* label = PlayerLevelTextParam.Get())
    label->SetParameterValue("LEVEL", std::to_string(Level()));
}

// ------------------------------------------------------------------ bar

void PlayerLevelHandler::BalanceChangedPositively(double amount) {
  // NaN and infinities are the wallet's to refuse; they must not poison the bar.
  if (!(amount > 0) || !std::isfinite(amount)) return;
  amountEarned += amount;
  isChangePositive = true;
}

void PlayerLevelHandler::UpdateUI() {
  // An update with no earning since the last one leaves the bar alone.
  if (!isChangePositive) return;
  isChangePositive = false;
  isProgressBarFilling = true;
  progressBarTarget = std::min(Fraction(amountEarned, targetBalance), 1.0f);
}

void PlayerLevelHandler::Update() {
  if (!isProgressBarFilling) return;
  if (barValue_ < progressBarTarget) {
    // At the default speed of 0.5 an empty bar takes two seconds to fill.
    SetBar(barValue_ + engine::Time::deltaTime() * playerBarFillSpeed);
  } else {
    isProgressBarFilling = false;
    CheckProgress();
  }
}

void PlayerLevelHandler::CheckProgress() {
  // The button follows the earned sum, not the bar. With a target of 0 and nothing earned the
  // division gives NaN, the comparison fails and the button is hidden.
  if (engine::GameObject* button = LevelUpButton.Get()) {
    if (Fraction(amountEarned, targetBalance) >= 1.0f)
      button->SetActive(true);
    else if (button->activeSelf())
      button->SetActive(false);
  }
  if (PlayerModel* p = Player()) p->CurrentProgress = barValue_;
}

bool PlayerLevelHandler::IsLevelEnoughFor(int32_t required) const { return Level() >= required; }

bool PlayerLevelHandler::CanLevelUp() const { return Fraction(amountEarned, targetBalance) >= 1.0f; }

// ------------------------------------------------------------------ level-up

void PlayerLevelHandler::playerLevelUp() {
  PlayerModel* p = Player();
  if (!p) return;
  if (engine::GameObject* button = LevelUpButton.Get()) button->SetActive(false);
  p->Level += 1;
  // The level must already be raised here, because this call also shows the rank title for the
  // level it finds.
  targetBalance = getTargetToLevelUp();
  UI_SoundManager::Play(UISound::LevelUp);
  ScreenEvents::OnLevelUp.Invoke();
  // Without this, Update would lift the emptied bar toward the old fill target.
  isProgressBarFilling = false;
  SetBar(0);
  amountEarned = 0;  // money beyond the old target is dropped
  CheckProgress();
  ShowLevel();
  if (AdHandler::CurrentVersion() == AdHandler::PublishVersion::Global) LogLevelUpEvent(p->Level);
  OnLevelChange.Invoke();
}

double PlayerLevelHandler::CalculateReward() const { return ProfitPerSecond() * 60 * 0.6; }

double PlayerLevelHandler::getTargetToLevelUp() {
  if (engine::LocalizedText* label = RankText.Get()) label->SetTerm(RankTable::ForLevel(Level()));
  return ProfitPerSecond() * 60 * 1.5;
}

// ------------------------------------------------------------------ interstitials

void PlayerLevelHandler::StartInterstitialAdsTimer(float duration) {
  // Cancelling first keeps a single countdown running when a restart comes before the old one has
  // ended.
  Timer::Cancel(_interstitialTimer);
  _interstitialTimer = Timer::Register(kInterstitialTimerKey, duration, TimerCounting::Down, nullptr,
                                       [this](float t) { OnInterstitialAdsTimerUpdate(t); });
}

void PlayerLevelHandler::OnInterstitialAdsTimerUpdate(float time) {
  // The timer reports its remaining time; nothing happens until that reaches 0.
  if (time > 0) return;
  AdUnitController* ads = AdUnitController::Instance();
  // While a rewarded advertisement plays the attempt waits for the next
  // retry; skipping it outright would end the countdown for good.
  if (!ads || ads->RewardedAdIsWatching()) {
    StartInterstitialAdsTimer(kInterstitialRetryDelay);
    return;
  }
  ads->ShowInterstitial();
  _interstitialAdsCurrentTimer = static_cast<int32_t>(time);
  if (ads->IsInterstitialReady())
    ads->ShowInterstitial();
  else
    StartInterstitialAdsTimer(kInterstitialRetryDelay);
}

void PlayerLevelHandler::OnInterstitialAdCompleted() { StartInterstitialAdsTimer(kFirstInterstitialDelay); }
