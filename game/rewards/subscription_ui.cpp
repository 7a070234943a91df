#include "game/rewards/subscription_ui.h"

#include "engine/localization.h"
#include "engine/log.h"
#include "engine/prefs.h"
#include "engine/ui/text.h"
#include "game/core/date_time.h"
#include "game/core/game_handler.h"
#include "game/core/time_format.h"
#include "game/rewards/coin_spawner.h"

int32_t SubscriptionUI::Today() { return DateTime::Now().DayNumber(); }

int32_t SubscriptionUI::LastClaimDay() {
  const int32_t stored = engine::PlayerPrefs::GetInt(kClaimDayKey, kNeverClaimed);
  if (stored < 0) return kNeverClaimed;
  if (stored > Today() + kMaxDaysAhead) {
    engine::Log::Warning("VIP reward: the stored claim day ", stored, " lies far past today (", Today(),
                         "); it is dropped");
    engine::PlayerPrefs::DeleteKey(kClaimDayKey);
    return kNeverClaimed;
  }
  return stored;
}

double SubscriptionUI::remainingTimeInSeconds() {
  const int32_t last = LastClaimDay();
  if (last == kNeverClaimed) return 0;
  const DateTime now = DateTime::Now();
  // Ready from the start of the day after the last claim; a clock set back
  // before that day waits until it has come round again.
  const double left = DateTime::SecondsBetween(now, DateTime::StartOfDay(last + 1, now.Kind));
  return left > 0 ? left : 0;
}

void SubscriptionUI::Awake() {
  if (instance) return;
  instance = this;
  isInstance_ = true;
}

void SubscriptionUI::OnDestroy() {
  if (isInstance_) instance.Clear();
  isInstance_ = false;
}

void SubscriptionUI::Start() { UpdateUI(); }

void SubscriptionUI::Update() {
  // With no claim day stored the reward is ready whatever the clock says,
  // and nothing here has anything to do until the preferences change.
  if (!timerActive && engine::PlayerPrefs::Revision() == unclaimedAt_) return;
  if (!IsReady()) {
    timerActive = true;
    UpdateUI();
  } else {
    if (timerActive) UpdateUI();
    timerActive = false;
  }
  unclaimedAt_ = !timerActive && engine::PlayerPrefs::GetInt(kClaimDayKey, kNeverClaimed) < 0
                     ? engine::PlayerPrefs::Revision()
                     : 0;
}

void SubscriptionUI::UpdateUI() {
  const double remaining = remainingTimeInSeconds();
  const bool ready = remaining <= 0;
  if (engine::GameObject* claim = ClaimButton.Get(); claim && claim->activeSelf() != ready) claim->SetActive(ready);
  if (engine::Text* label = remainingTimeText.Get())
    label->text =
        ready ? engine::Localization::Translate("ui_ready") : TimeFormat::FormatTime(static_cast<float>(remaining));
}

void SubscriptionUI::ClaimReward(int32_t count) {
  if (!IsReady()) {
    engine::Log::Info("VIP reward: already claimed today");
    UpdateUI();
    return;
  }
  if (count < 0) count = 0;  // a claim never takes gems
  engine::PlayerPrefs::SetInt(kClaimDayKey, Today());
  if (GameHandler* wallet = GameHandler::instance.Get()) wallet->AddGemToBalance(count);
  if (CoinSpawner* coins = CoinSpawner::instance.Get()) coins->SpawnCoins(CoinType::Gem, count);
  UpdateUI();
}

void SubscriptionUI::UpdateState() { UpdateUI(); }
