/*
 * Listens to one source of claims: the RewardButton's rewarded event where an advertisement has to
 * be watched, otherwise the plain button click. Both lead to Clicked, which starts the plane's
 * cooldown and, for the tutorial button, also showers coins and completes the tutorial.
 */
#include "game/rewards/claim_airdrop_reward.h"

#include "engine/game_object.h"
#include "engine/ui/button.h"
#include "game/rewards/coin_spawner.h"
#include "game/rewards/plane_manager.h"
#include "game/rewards/reward_button.h"

void ClaimAirdropReward::Start() {
  if (!_button) _button = GetComponent<engine::Button>();
  RewardButton* reward = isTutorialRewardButton ? nullptr : GetComponent<RewardButton>();
  // With an advertisement in the way, a bare click must not count as a claim, so the click event
  // is left unsubscribed.
  if (reward && !reward->noAds) {
    rewardSource_ = reward;
    reward->OnRewarded.Add(this, [this] { Clicked(); });
  } else if (engine::Button* b = _button.Get()) {
    b->onClick.Add(this, [this] { Clicked(); });
  }
}

void ClaimAirdropReward::OnDestroy() {
  if (engine::Button* b = _button.Get()) b->onClick.Remove(this);
  if (RewardButton* reward = rewardSource_.Get()) reward->OnRewarded.Remove(this);
}

void ClaimAirdropReward::Clicked() {
  PlaneManager* plane = PlaneManager::instance.Get();
  if (plane) plane->startClickCooldown();
  // An ordinary claim ends here; this class pays coins only for the tutorial.
  if (!isTutorialRewardButton) return;
  if (CoinSpawner* coins = CoinSpawner::instance.Get()) coins->SpawnCoins(CoinType::Coin, kTutorialCoins);
  if (plane) plane->TutorialCompleted();
}
