/*
 * Counts game time up to a randomly drawn interval, then shows the collect button and starts
 * counting the next interval at once, tapped or not. A tap restarts the count, hides the button
 * and pays from the current profit rate. Update and CollectReward both end in ShowFill, which
 * reads the button's state to decide whether the fill is visible.
 */
#include "game/rewards/bank_collect.h"

#include <algorithm>

#include "engine/random.h"
#include "engine/time.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/core/game_handler.h"
#include "game/core/money_format.h"
#include "game/feedback/ui_sound_manager.h"
#include "game/feedback/vibration_manager.h"
#include "game/rewards/coin_spawner.h"

float BankCollect::NewInterval() { return engine::Random::Range(INITIAL_INTERVAL - 5, INITIAL_INTERVAL + 10); }

// With timer still at its default of 20, the first button comes after 15 to 30 seconds instead of
// 35 to 50.
void BankCollect::Start() { Interval = NewInterval(); }

void BankCollect::Update() {
  if (timer >= Interval) {
    timer = 0;
    // The button shown next is paid by this new interval, not the one just waited out: at 100 a
    // second, an interval of 40 and a multiplier of 1, it pays 100 x 40 / 10 = 400.
    Interval = NewInterval();
    if (engine::GameObject* b = CollectButton.Get()) b->SetActive(true);
  } else {
    timer += engine::Time::deltaTime();
  }
  ShowFill();
}

void BankCollect::ShowFill() {
  engine::Image* fill = Fill.Get();
  if (!fill) return;
  const engine::GameObject* button = CollectButton.Get();
  const bool waiting = !button || !button->activeSelf();
  if (fill->gameObject()->activeSelf() != waiting) fill->gameObject()->SetActive(waiting);
  if (waiting) fill->fillAmount = Interval > 0 ? std::clamp(timer / Interval, 0.0f, 1.0f) : 0.0f;
}

double BankCollect::RewardAmount() const {
  const GameHandler* wallet = GameHandler::instance.Get();
  const double pps = wallet ? wallet->ProfitPerSecond() : 0;
  return pps * static_cast<double>(Interval) / 10 * static_cast<double>(rewardMultiplier);
}

void BankCollect::CollectReward() {
  timer = 0;
  engine::GameObject* button = CollectButton.Get();
  // Must come before ShowFill below, which then brings the emptied fill back in the same call.
  if (button) button->SetActive(false);
  const double amount = RewardAmount();
  if (GameHandler* wallet = GameHandler::instance.Get()) wallet->AddToBalance(amount, false);
  if (engine::Text* t = PopUpText.Get()) t->text = MoneyFormat::Default(amount);
  if (engine::GameObject* p = PopUp.Get()) p->SetActive(true);
  if (engine::GameObject* particle = MoneyParticle.Get()) {
    particle->SetActive(false);  // re-activating plays it again
    particle->SetActive(true);
  }
  if (VibrationManager* haptics = VibrationManager::instance.Get()) haptics->TriggerSuccess();
  // The shower plays the unlock sound itself.
  if (CoinSpawner* spawner = CoinSpawner::instance.Get())
    spawner->SpawnCoins(CoinType::Coin, kCoinsShown, button ? button->transform().position() : transform().position());
  else
    UI_SoundManager::Play(UISound::Unlock);
  ShowFill();
}
