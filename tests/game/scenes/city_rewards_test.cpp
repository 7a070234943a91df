/*
 * Checks the reward systems of a running city: which of them are present, what a watched
 * advertisement pays, and what is paid when one fails. The tests call the same entry points as the
 * screen's buttons and then read the boosts, the wallet and the clock. Reloading the scene
 * separates services that last for the whole run from those that each scene builds anew. Where an
 * advertisement is to be shown, it must have loaded first, so those tests begin by waiting for it.
 */
#include "game/scenes/city_rewards.h"

#include <gtest/gtest.h>

#include "engine/services/ad_network.h"
#include "engine/time.h"
#include "engine/ui/button.h"
#include "game/core/boost_model.h"
#include "game/core/build_index.h"
#include "game/core/game_handler.h"
#include "game/core/live_game_data.h"
#include "game/core/new_game_data_model.h"
#include "game/progression/player_level_handler.h"
#include "game/rewards/ad_button.h"
#include "game/rewards/ad_handler.h"
#include "game/rewards/ad_reward_collect_button.h"
#include "game/rewards/ad_unit_controller.h"
#include "game/rewards/boost_manager.h"
#include "game/rewards/coin_spawner.h"
#include "game/services/analytics_controller.h"
#include "game/services/notification_handler.h"
#include "game/timers/timer_manager.h"
#include "game/ui/game_ui.h"
#include "support/city_game.h"

namespace {

// A city scene as the game builds it, with the network at its normal fill.
class CityRewards : public depot::testing::CityGame {
 protected:
  void SetUp() override {
    CityGame::SetUp();
    OpenCity(0);
  }
  // Looked up on each call, so it follows the live data and no reference is kept across a scene
  // load.
  BoostModel& boosts() { return *LiveGameData::Get()->Boosts; }
};

TEST_F(CityRewards, EverySystemIsInPlaceAndRunServicesStaySingleAcrossLoads) {
  EXPECT_TRUE(BoostManager::instance);
  EXPECT_TRUE(PlayerLevelHandler::instance);
  EXPECT_TRUE(NotificationHandler::instance);
  EXPECT_TRUE(CoinSpawner::instance);
  EXPECT_NE(TimerManager::Instance(), nullptr);
  EXPECT_NE(AnalyticsController::Instance(), nullptr);
  AdUnitController* ads = AdUnitController::Instance();
  ASSERT_NE(ads, nullptr);
  EXPECT_TRUE(AdRewardCollectButton::instance) << "the main screen's collect button carries the component";
  engine::GameObject* add = engine::GameObject::FindIncludingInactive("AddProfitBoostButton");
  ASSERT_NE(add, nullptr);
  EXPECT_NE(add->GetComponent<AdButton>(), nullptr);
  EXPECT_EQ(BoostManager::instance->CounterPoints[5].Get(),
            engine::GameObject::FindIncludingInactive("CounterPoints5"));
  engine().LoadScene(build_index::City(0));
  Frames(2);
  // The same address shows that the first controller outlived the load. The counts that follow
  // catch a duplicate that the new scene might have added beside it.
  EXPECT_EQ(AdUnitController::Instance(), ads);
  EXPECT_EQ(engine::FindObjectsOfType<AdUnitController>().size(), 1u);
  EXPECT_EQ(engine::FindObjectsOfType<AdHandler>().size(), 1u);
  EXPECT_EQ(engine::FindObjectsOfType<AnalyticsController>().size(), 1u);
  EXPECT_TRUE(BoostManager::instance) << "the new scene has its own boost manager";
}

// Two hours are 7200 seconds, added to whatever was left: with 600 s remaining the boost would
// stand at 7800.
TEST_F(CityRewards, ProfitBoostAdvertisementAddsExactlyTwoHoursAndNoRewardMessage) {
  ASSERT_TRUE(WaitForRewardedAd());
  const float before = boosts().ProfitBoostDuration;
  GameUI::instance->ProfitBoostClick();
  EXPECT_NEAR(boosts().ProfitBoostDuration, before + 7200, 0.01);
  EXPECT_EQ(AdHandler::instance->reason, AdHandler::RewardReason::Nothing);
  engine::GameObject* panel = engine::GameObject::FindIncludingInactive("AdRewardPanel");
  ASSERT_NE(panel, nullptr);
  EXPECT_FALSE(panel->activeSelf());
  // No frame runs between the two clicks, so no new advertisement can be ready, and the second
  // click must leave the boost as it is.
  GameUI::instance->ProfitBoostClick();  // the next advertisement has not loaded yet
  EXPECT_NEAR(boosts().ProfitBoostDuration, before + 7200, 0.1);
  EXPECT_FALSE(AdHandler::isRewardedReady());
}

// Calls the failure path directly, so the outcome does not depend on the network. A third of 300
// is 100, which is only held by the button until the tap moves it to the wallet.
TEST_F(CityRewards, BonusPaidOnFailureArmsTheCollectButtonWithAThirdAndTheTapPaysIt) {
  GameHandler* wallet = GameHandler::instance.Get();
  const double balance = wallet->CurrentBalance;
  AdHandler::instance->ShowRewardedAd(300.0);
  AdHandler::instance->PayRewardOnFail();
  AdRewardCollectButton* collect = AdRewardCollectButton::instance.Get();
  EXPECT_EQ(collect->CurrentType, AdRewardCollectButton::CollectButtonType::Money);
  EXPECT_DOUBLE_EQ(collect->_amount, 100);
  const double earned = PlayerLevelHandler::instance->amountEarned;
  // The panel is opened by hand so that its collect button is active when clicked.
  engine::GameObject::FindIncludingInactive("AdRewardPanel")->SetActive(true);
  collect->gameObject()->GetComponent<engine::Button>()->Click();
  EXPECT_DOUBLE_EQ(wallet->CurrentBalance, balance + 100);
  EXPECT_EQ(PlayerLevelHandler::instance->amountEarned, earned) << "collected money does not count toward the level";
}

TEST_F(CityRewards, SpeedAdvertisementAddsTwoMinutesAndDoublesTheClock) {
  ASSERT_TRUE(WaitForRewardedAd());
  GameUI::instance->SpeedBoostClick();
  // Compared with a plain 120, so the test relies on a new city starting without any speed boost.
  EXPECT_NEAR(boosts().SpeedBoostDuration, 120, 0.01);
  Frames(2);  // the advertisement's revenue event resets the scale once; the next update wins
  EXPECT_EQ(engine::Time::timeScale(), 2.0f);
}

}  // namespace
