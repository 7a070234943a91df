/*
 * Polls until a rewarded advertisement is ready, then turns a completed one into the reward chosen
 * by reason. Speed and profit boosts go straight to the BoostManager, while rush hour is announced
 * and armed on the collect button.
 */
#include "game/rewards/rewarded_ad_button.h"

#include "engine/ui/button.h"
#include "game/core/boost_model.h"
#include "game/core/live_game_data.h"
#include "game/core/new_game_data_model.h"
#include "game/core/screen_events.h"
#include "game/rewards/ad_reward_collect_button.h"
#include "game/rewards/ad_unit_controller.h"
#include "game/rewards/boost_manager.h"

void RewardedAdButton::Update() {
  if (!updateable) return;
  engine::Button* b = rewardedButton.Get();
  const AdUnitController* ads = AdUnitController::Instance();
  const bool ready = ads && ads->IsRewardedReady();
  if (b) b->interactable = ready;
  // Ends the polling, so the button keeps its interactable state even if readiness is lost later;
  // setting updateable again resumes it.
  if (ready) updateable = false;
}

void RewardedAdButton::ShowRewardedVideo() {
  if (AdUnitController* ads = AdUnitController::Instance())
    ads->ShowRewardedAd(placementKey, [this](bool ok) { CompleteMethod(ok); });
  else
    CompleteMethod(false);
  // Hidden whether or not the request succeeded.
  if (engine::GameObject* panel = RushHourPanel.Get()) panel->SetActive(false);
}

void RewardedAdButton::CompleteMethod(bool completed) {
  if (!completed) return;
  BoostManager* boosts = BoostManager::instance.Get();
  switch (reason) {
    case RewardReason::RushHour:
      ScreenEvents::OnRewardTerm.Invoke("ad_rush_hour_reward_info", ScreenEvents::RewardIcon::RushHour);
      if (AdRewardCollectButton* c = AdRewardCollectButton::instance.Get()) c->SetButtonTypeToRushHour();
      break;
    case RewardReason::SpeedBoost: {
      const NewGameDataModel* data = LiveGameData::Get();
      // A counter of 5 still gives 120, and 6 gives 900; missing data counts as not full.
      const bool streakFull = data && data->Boosts && data->Boosts->SpeedBoostCounter > 5;
      if (boosts) boosts->AddSpeedBoost(streakFull ? 900.0f : 120.0f);
      break;
    }
    case RewardReason::ProfitBoost:
      if (boosts) boosts->AddProfitBoost(7200);
      break;
    default:
      break;
  }
}
