#include "game/rewards/subscription_ui.h"

#include "engine/localization.h"
#include "engine/log.h"
#include "engine/prefs.h"
#include "engine/ui/text.h"
#include "game/core/date_time.h"
#include "game/core/game_handler.h"
#include "game/rewards/coin_spawner.h"
#include "game/ui/game_ui.h"

namespace {

constexpr int64_t kTicksPerDay = 86400 * DateTime::TicksPerSecond;

// Local wall-clock ticks since 1970-01-01 00:00 of the local calendar.
int64_t LocalTicksSinceEpoch() { return DateTime::Now().Ticks - DateTime::UnixEpochTicks; }

int32_t DayOf(int64_t ticks) {
  int64_t day = ticks / kTicksPerDay;
  if (ticks % kTicksPerDay < 0) --day;  // days before 1970 round down too
  return static_cast<int32_t>(day);
}

}  // namespace

int32_t SubscriptionUI::Today() { return DayOf(LocalTicksSinceEpoch()); }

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
  const int64_t now = LocalTicksSinceEpoch();
  // Ready from the start of the day after the last claim; a clock set back
  // before that day waits until it has come round again.
  const int64_t readyAt = (static_cast<int64_t>(last) + 1) * kTicksPerDay;
  if (now >= readyAt) return 0;
  return static_cast<double>(readyAt - now) / static_cast<double>(DateTime::TicksPerSecond);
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
  if (!IsReady()) {
    timerActive = true;
    UpdateUI();
    return;
  }
  if (timerActive) UpdateUI();
  timerActive = false;
}

void SubscriptionUI::UpdateUI() {
  const double remaining = remainingTimeInSeconds();
  const bool ready = remaining <= 0;
  if (engine::GameObject* claim = ClaimButton.Get(); claim && claim->activeSelf() != ready) claim->SetActive(ready);
  if (engine::Text* label = remainingTimeText.Get())
    label->text =
        ready ? engine::Localization::Translate("ui_ready") : GameUI::FormatTime(static_cast<float>(remaining));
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
