/*
 * These tests play the bonuses of a whole city scene through its named buttons, as a player would:
 * the airdrop plane, time travel, the gift bus and the VIP panel. Each one opens a dialog by a
 * tap, takes the offer, and checks the game state, the wallet or the boost it leads to. Offers
 * paid for with an advertisement first wait until one is loaded, because the network may need some
 * time to fill a request.
 */
#include "game/scenes/city_bonus_ui.h"

#include <gtest/gtest.h>

#include "engine/prefs.h"
#include "engine/services/ad_network.h"
#include "engine/ui/button.h"
#include "game/core/game_handler.h"
#include "game/rewards/ad_unit_controller.h"
#include "game/rewards/gift_bus.h"
#include "game/rewards/gift_bus_controller.h"
#include "game/rewards/plane_manager.h"
#include "game/rewards/recurring_trip.h"
#include "game/rewards/subscription_ui.h"
#include "game/rewards/time_travel_row.h"
#include "game/ui/game_ui.h"
#include "support/city_game.h"

namespace {

// A city scene as the game builds it, with the network at its normal fill.
class CityBonuses : public depot::testing::CityGame {
 protected:
  void SetUp() override {
    CityGame::SetUp();
    OpenCity(0);
  }
};

// The first airdrop needs no advertisement, so the free button shows in place of the reward
// button. Taking it stores PlaneTutorial as 1, removes the arrow and makes the plane's button
// unusable for now.
TEST_F(CityBonuses, TheFirstAirdropIsFreeThenThePlaneRests) {
  ASSERT_TRUE(PlaneManager::instance);
  EXPECT_TRUE(Shown("TutorialArrow"));
  const double before = GameHandler::instance->CurrentBalance;
  Tap("PlaneButton");
  EXPECT_EQ(GameUI::instance->CurrentState, GameUI::State::AirdropPanel);
  EXPECT_TRUE(Shown("AirdropFreeButton"));
  EXPECT_FALSE(Shown("AirdropRewardButton"));
  Tap("AirdropFreeButton");
  EXPECT_EQ(GameUI::instance->CurrentState, GameUI::State::Main);
  EXPECT_GT(GameHandler::instance->CurrentBalance, before);
  EXPECT_EQ(engine::PlayerPrefs::GetInt("PlaneTutorial"), 1);
  EXPECT_FALSE(Shown("TutorialArrow"));
  EXPECT_FALSE(Named("PlaneButton")->GetComponent<engine::Button>()->interactable);
}

TEST_F(CityBonuses, TimeTravelByAdvertisementArmsTheCollectButtonAndCoolsDown) {
  Tap("TimeTravelButton");
  ASSERT_EQ(GameUI::instance->CurrentState, GameUI::State::TimeTravelPanel);
  auto* row = Named("TimeTravelRow0")->GetComponent<TimeTravelRow>();
  ASSERT_TRUE(row && row->watchAdToBuy);
  EXPECT_TRUE(Shown("TimeTravelRow1") && Shown("TimeTravelRow2"));
  ASSERT_TRUE(WaitForRewardedAd());
  Tap("TimeTravelWatchButton0");
  // The comparison has a tolerance of three frames, as the cooldown already runs while the tap is
  // handled.
  EXPECT_NEAR(TimeTravelRow::Cooldown(), 180.0f, 0.05f);
  EXPECT_EQ(GameUI::instance->CurrentState, GameUI::State::Main);
  EXPECT_TRUE(Shown("AdRewardPanel"));
  const double before = GameHandler::instance->CurrentBalance;
  Tap("AdRewardCollectButton");  // the panel covers the screen until then
  EXPECT_GT(GameHandler::instance->CurrentBalance, before);
  // Opening the panel again shows the cooldown: the first row has swapped its watch button for the
  // remaining time.
  Tap("TimeTravelButton");
  EXPECT_FALSE(Shown("TimeTravelWatchButton0"));
  EXPECT_TRUE(Shown("TimeTravelCooldownText0"));
}

TEST_F(CityBonuses, TheGiftBusOffersItsGiftAndTheBoostShowsACountDown) {
  auto* trip = Named("GiftBusTrip")->GetComponent<RecurringTrip>();
  // The trip is started by hand, so the test does not depend on when the bus would come by itself.
  trip->Depart();
  Frames(60 * 12);  // it stops across from the station
  ASSERT_TRUE(Shown("GiftBus"));
  // The gift can be any of three kinds, so the test reads which one this bus carries. Both arrays
  // below are indexed by it and must keep the same order: 0 is speed, 1 capacity and 2 ticket.
  const int32_t kind = Named("GiftBus")->GetComponent<GiftBus>()->selector;
  Tap("GiftBusButton");
  const GameUI::State offers[] = {GameUI::State::GiftBus_Speed, GameUI::State::GiftBus_Capacity,
                                  GameUI::State::GiftBus_Ticket};
  ASSERT_EQ(GameUI::instance->CurrentState, offers[kind]);
  EXPECT_FALSE(Shown("GiftBusButton")) << "one offer a trip";
  ASSERT_TRUE(WaitForRewardedAd());
  Tap("GiftWatchButton");  // the one of the dialog on screen
  GiftBusController* gifts = GiftBusController::instance.Get();
  const bool running[] = {gifts->SpeedBoostActivated, gifts->CapacityBoostActivated, gifts->TicketBoostActivated};
  EXPECT_TRUE(running[kind]);
  EXPECT_TRUE(Shown("GiftBoostPanel0"));
  // These 20 s come on top of the 12 s before, which gives the bus time to leave its stop and
  // drive off the map.
  Frames(60 * 20);
  EXPECT_FALSE(Shown("GiftBus")) << "the trip ends off the map";
}

TEST_F(CityBonuses, TheVipPanelPaysItsGems) {
  ASSERT_TRUE(SubscriptionUI::instance);
  EXPECT_FALSE(Shown("VIPPanel"));
  Tap("VIPButton");
  EXPECT_TRUE(Shown("VIPPanel"));
  const int32_t gems = GameHandler::instance->CurrentGemBalance;
  Tap("VIPClaimButton");
  // The gems arrive with the tap itself, and the claim button goes away because the day's reward
  // has been taken.
  EXPECT_EQ(GameHandler::instance->CurrentGemBalance, gems + 10);
  EXPECT_FALSE(Shown("VIPClaimButton"));
}

}  // namespace
