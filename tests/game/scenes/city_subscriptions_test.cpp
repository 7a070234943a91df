// The city's components subscribe to the events of the subsystems below
// them; a city opened again, or another city opened after it, holds exactly
// one subscriber per event, so nothing answers twice or for a scene gone.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "game/core/build_index.h"
#include "game/core/screen_events.h"
#include "game/core/wallet_events.h"
#include "game/persistence/persist_data.h"
#include "game/rewards/reward_events.h"
#include "game/simulation/simulation_events.h"
#include "support/city_game.h"

namespace {

// Reads the subscriber counts at the moment of the call, so it has to be called anew after each
// scene load. The name beside a count is what a failed expectation prints. An event without a row
// here goes unchecked by the test below, so a new one that the city subscribes to needs its own
// row.
std::vector<std::pair<std::string, size_t>> Subscribers() {
  return {
      {"WalletEvents::OnPositiveEarning", WalletEvents::OnPositiveEarning.Count()},
      {"WalletEvents::OnLevelUpAsked", WalletEvents::OnLevelUpAsked.Count()},
      {"WalletEvents::OnReloadAsked", WalletEvents::OnReloadAsked.Count()},
      {"WalletEvents::OnFinishSavesAsked", WalletEvents::OnFinishSavesAsked.Count()},
      {"PersistData::OnWelcomeBack", PersistData::OnWelcomeBack.Count()},
      {"PersistData::OnQuitSaved", PersistData::OnQuitSaved.Count()},
      {"RewardEvents::OnRushHour", RewardEvents::OnRushHour.Count()},
      {"RewardEvents::OnGoldenBusQueued", RewardEvents::OnGoldenBusQueued.Count()},
      {"RewardEvents::OnCourierSent", RewardEvents::OnCourierSent.Count()},
      {"RewardEvents::OnCourierRecalled", RewardEvents::OnCourierRecalled.Count()},
      {"RewardEvents::OnBuildingsChanged", RewardEvents::OnBuildingsChanged.Count()},
      {"RewardEvents::OnPricesChanged", RewardEvents::OnPricesChanged.Count()},
      {"RewardEvents::OnFreeUpgrade", RewardEvents::OnFreeUpgrade.Count()},
      {"SimulationEvents::OnBoarding", SimulationEvents::OnBoarding.Count()},
      {"SimulationEvents::OnPassengerSpedUp", SimulationEvents::OnPassengerSpedUp.Count()},
      {"SimulationEvents::OnBusTapped", SimulationEvents::OnBusTapped.Count()},
      {"ScreenEvents::OnRewardAmount", ScreenEvents::OnRewardAmount.Count()},
      {"ScreenEvents::OnRewardTerm", ScreenEvents::OnRewardTerm.Count()},
      {"ScreenEvents::OnRewardInfoHidden", ScreenEvents::OnRewardInfoHidden.Count()},
      {"ScreenEvents::OnDialogCloseAsked", ScreenEvents::OnDialogCloseAsked.Count()},
      {"ScreenEvents::OnDialogAsked", ScreenEvents::OnDialogAsked.Count()},
      {"ScreenEvents::OnSpeedBoostStarted", ScreenEvents::OnSpeedBoostStarted.Count()},
      {"ScreenEvents::OnLevelUp", ScreenEvents::OnLevelUp.Count()},
      {"ScreenEvents::OnDailyRewardClaimed", ScreenEvents::OnDailyRewardClaimed.Count()},
      {"ScreenEvents::OnSafetyBonusPaid", ScreenEvents::OnSafetyBonusPaid.Count()},
  };
}

class CitySubscriptions : public depot::testing::CityGame {};

// The count must be exactly 1 because it can go wrong both ways: 2 means that a listener of an
// earlier city is still connected beside the new one, 0 that the open city does not listen at all.
TEST_F(CitySubscriptions, EveryEventHasOneSubscriberHoweverOftenACityOpens) {
  OpenCity(0);
  // EXPECT rather than ASSERT lets the loop run on past a wrong count, so one run names every
  // event that is off.
  for (const auto& [event, count] : Subscribers()) EXPECT_EQ(count, 1u) << event << " in the first city";
  // The same city is loaded over the running one, with no restart in between, so the old scene's
  // connections must be gone by the time the counts are read.
  engine().LoadScene(build_index::City(0));
  Frames(2);
  for (const auto& [event, count] : Subscribers()) EXPECT_EQ(count, 1u) << event << " with the city opened again";
  // Now a different city replaces the first, which shows that letting go of the events does not
  // depend on loading the same scene index.
  engine().LoadScene(build_index::City(1));
  Frames(2);
  for (const auto& [event, count] : Subscribers()) EXPECT_EQ(count, 1u) << event << " in the second city";
  EXPECT_TRUE(ScreenEvents::Present());
}

}  // namespace
