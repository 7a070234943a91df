#include "game/rewards/subscription_ui.h"

#include "engine/localization.h"
#include "engine/prefs.h"
#include "engine/time.h"
#include "engine/ui/text.h"
#include "game/core/game_handler.h"
#include "game/rewards/coin_spawner.h"
#include "game/ui/game_ui.h"

float SubscriptionUI::currentTimer() { return engine::PlayerPrefs::GetFloat(kTimerKey, 0); }

void SubscriptionUI::Awake() {
  if (instance) return;
  instance = this;
  isInstance_ = true;
}

void SubscriptionUI::OnDestroy() {
  if (isInstance_) instance.Clear();
  isInstance_ = false;
}

void SubscriptionUI::Start() {
  MakeRewardReady();
  UpdateUI();
}

void SubscriptionUI::StoreTimer(double seconds) {
  counted_ = seconds;
  engine::PlayerPrefs::SetFloat(kTimerKey, static_cast<float>(seconds));
}

void SubscriptionUI::Update() {
  // Whoever else writes the key (a claim, the load) wins over the count kept here.
  const float stored = currentTimer();
  if (stored != static_cast<float>(counted_)) counted_ = stored;
  if (remainingTimeInSeconds() > 0) {
    timerActive = true;
    StoreTimer(counted_ + static_cast<double>(engine::Time::unscaledDeltaTime()));
    UpdateUI();
    return;
  }
  if (timerActive) UpdateUI();
  timerActive = false;
}

void SubscriptionUI::UpdateUI() {
  const float remaining = remainingTimeInSeconds();
  const bool ready = remaining <= 0;
  if (engine::GameObject* claim = ClaimButton.Get()) claim->SetActive(ready);
  if (engine::Text* label = remainingTimeText.Get())
    label->text = ready ? engine::Localization::Translate("ui_ready") : GameUI::FormatTime(remaining);
}

void SubscriptionUI::ClaimReward(int32_t count) {
  if (count < 0) count = 0;  // a claim never takes gems
  if (GameHandler* wallet = GameHandler::instance.Get()) wallet->AddGemToBalance(count);
  if (CoinSpawner* coins = CoinSpawner::instance.Get()) coins->SpawnCoins(CoinType::Gem, count);
  ResetTimer();
  UpdateUI();
}

void SubscriptionUI::UpdateState() {
  MakeRewardReady();
  UpdateUI();
}
void SubscriptionUI::MakeRewardReady() { StoreTimer(claimInterval); }
void SubscriptionUI::ResetTimer() { StoreTimer(0); }
