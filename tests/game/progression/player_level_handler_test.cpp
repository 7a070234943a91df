/*
 * Checks the player's level bar, from earnings to progress, the level-up button and the rank, and
 * the schedule of interstitial ads that the same component keeps. A test first changes the player
 * or the city, then calls CreateAds if it needs ads, and CreateHandler last, because the handler
 * works out its target and restores stored progress as it starts. Earnings then reach it through
 * the wallet, and ad attempts that found nothing to show are counted from the log.
 */
#include "game/progression/player_level_handler.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/localization/localized_text.h"
#include "engine/log.h"
#include "engine/services/ad_network.h"
#include "engine/time.h"
#include "engine/ui/text.h"
#include "game/core/default_game_data.h"
#include "game/core/game_handler.h"
#include "game/core/live_game_data.h"
#include "game/core/new_bus_model.h"
#include "game/core/new_city_model.h"
#include "game/core/new_game_data_model.h"
#include "game/core/new_station_model.h"
#include "game/core/player_model.h"
#include "game/progression/rank_table.h"
#include "game/rewards/ad_unit_controller.h"
#include "game/timers/timer.h"
#include "support/test_world.h"

namespace {

// The pairs stand on both sides of a boundary: 9 and 10, 99 and 100, 189 and 190. Levels below 1
// take the first rank, and those past 190 stay on the last one instead of running off the table.
TEST(RankTable, EveryTenLevelsAndTheLastRankHoldsFromLevelOneNinety) {
  const std::pair<int32_t, const char*> cases[] = {
      {-3, "rank_newbie"},     {1, "rank_newbie"},      {9, "rank_newbie"}, {10, "rank_beginner"},
      {99, "rank_advanced"},   {100, "rank_senior"},    {189, "rank_epic"}, {190, "rank_legendary"},
      {195, "rank_legendary"}, {250, "rank_legendary"},
  };
  for (auto [level, key] : cases) EXPECT_EQ(RankTable::ForLevel(level), key) << level;
}

class PlayerLevel : public depot::testing::TestWorld {
 protected:
  void SetUp() override {
    TestWorld::SetUp();
    data = DefaultGameData::Create();
    LiveGameData::Set(data.get());
    wallet = engine::GameObject::Create("GameManager")->AddComponent<GameHandler>();
    OnLevel = 0;
    // Added before any handler exists, because the handler raises this event when it starts and
    // the tests count that call.
    PlayerLevelHandler::OnLevelChange.Add(this, [this] { ++OnLevel; });
    // SetSink returns the sink it replaces, and the new one passes each line on to it, so earlier
    // listeners miss nothing. The message is compared in full; if its wording changes, the count
    // stays 0.
    previousSink = engine::Log::SetSink([this](engine::LogLevel level, std::string_view line) {
      if (line == "Interstitial ad not ready") ++notReady;
      if (previousSink) previousSink(level, line);
    });
  }
  void TearDown() override {
    // Put back first: the sink uses this fixture, and taking down the world may still write to the
    // log.
    engine::Log::SetSink(std::move(previousSink));
    PlayerLevelHandler::OnLevelChange.Remove(this);
    TestWorld::TearDown();
    LiveGameData::Set(nullptr);
  }
  PlayerLevelHandler* CreateHandler() {
    auto* go = engine::GameObject::Create("PlayerLevelHandler");
    // Kept inactive until the button and the rank text are assigned, so the handler cannot start
    // without them.
    go->SetActive(false);
    handler = go->AddComponent<PlayerLevelHandler>();
    button = engine::GameObject::Create("LevelUpButton");
    button->SetActive(false);
    handler->LevelUpButton = button;
    auto* rank = engine::GameObject::Create("RankText");
    rankText = rank->AddComponent<engine::LocalizedText>();
    handler->RankText = rankText;
    go->SetActive(true);
    Frames(1);  // Start
    return handler;
  }
  AdUnitController* CreateAds(float fillRate) {
    // A fill rate of 1 makes each ad request succeed and 0 makes it fail. The error rate is set to
    // 0 so that the fill rate alone decides.
    engine::AdNetwork::Get().settings().fillRate = fillRate;
    engine::AdNetwork::Get().settings().networkErrorRate = 0;
    auto* ads = engine::GameObject::Create("AdUnitController")->AddComponent<AdUnitController>();
    ads->_settings.androidInterstitialUnitId = "i";
    ads->_settings.androidRewardedUnitId = "r";
    return ads;
  }
  PlayerModel& player() { return *data->Player; }

  std::shared_ptr<NewGameDataModel> data;
  GameHandler* wallet = nullptr;
  PlayerLevelHandler* handler = nullptr;
  engine::GameObject* button = nullptr;
  engine::LocalizedText* rankText = nullptr;
  int OnLevel = 0;
  int notReady = 0;
  engine::Log::Sink previousSink;
};

TEST_F(PlayerLevel, StartSetsTargetRankAndRaisesTheLevelEvent) {
  player().Level = 12;
  CreateHandler();
  const double pps = wallet->ProfitPerSecond();
  // With no profit both comparisons below would be 0 against 0 and prove nothing.
  ASSERT_GT(pps, 0);
  // The target is a minute and a half of profit and the reward 0.6 of a minute: at 10 a second
  // that makes 900 and 360.
  EXPECT_DOUBLE_EQ(handler->targetBalance, pps * 60 * 1.5);
  EXPECT_DOUBLE_EQ(handler->CalculateReward(), pps * 60 * 0.6);
  EXPECT_EQ(rankText->term(), "rank_beginner");
  EXPECT_EQ(OnLevel, 1);
  // One entry for every ten levels, so index 19 is the rank that begins at level 190.
  EXPECT_EQ(handler->RankList[19], "rank_legendary");
}

// What is kept is the fraction, not the amount: at 0.5 and a target of 900 the player starts with
// 450 earned, however large the old target was.
TEST_F(PlayerLevel, StoredProgressRestartsAsTheSameFractionOfTheNewTarget) {
  player().CurrentProgress = 0.5f;
  CreateHandler();
  EXPECT_DOUBLE_EQ(handler->amountEarned, handler->targetBalance * 0.5);
  EXPECT_FLOAT_EQ(handler->BarValue(), 0.5f);
  EXPECT_FALSE(button->activeSelf());
}

TEST_F(PlayerLevel, EarningPastTheTargetShowsTheButtonAndTheLevelUpDropsTheSurplus) {
  CreateHandler();
  const int32_t level = player().Level;
  const double target = handler->targetBalance;
  wallet->AddToBalance(target * 1000 / 900, true);  // 1000 toward a target of 900
  // From empty to full takes 2 s at that speed; the third second is margin.
  Seconds(3);                                       // the bar fills at 0.5 a second
  EXPECT_TRUE(button->activeSelf());
  EXPECT_GE(player().CurrentProgress, 1.0f);
  handler->playerLevelUp();
  EXPECT_EQ(player().Level, level + 1);
  EXPECT_FALSE(button->activeSelf());
  // The 100 earned beyond the target of 900 are not carried over to the next level.
  EXPECT_EQ(handler->amountEarned, 0.0);
  EXPECT_EQ(handler->BarValue(), 0.0f);
  EXPECT_EQ(player().CurrentProgress, 0.0f);
  // One call from the handler's start and one from the level-up.
  EXPECT_EQ(OnLevel, 2);
}

TEST_F(PlayerLevel, MoneyPaidWithoutLevelProgressDoesNotMoveTheBar) {
  CreateHandler();
  // Five times the target, so the bar would be full if this money counted.
  wallet->AddToBalance(handler->targetBalance * 5, false);  // offline earnings, collected ad money
  Seconds(3);
  EXPECT_EQ(handler->amountEarned, 0.0);
  EXPECT_EQ(handler->BarValue(), 0.0f);
  EXPECT_FALSE(button->activeSelf());
}

TEST_F(PlayerLevel, WithoutProfitAnyEarningFillsTheBarAndNoEarningLeavesItEmpty) {
  data->ActiveCityIndex = -1;  // no city: no profit, a target of 0
  CreateHandler();
  EXPECT_EQ(handler->targetBalance, 0.0);
  // Nothing earned toward a target of 0 must not pass for a full bar.
  EXPECT_FALSE(button->activeSelf());
  // Called directly instead of through the wallet: 1 earned against a target of 0 has to count as
  // reached.
  handler->BalanceChangedPositively(1);
  handler->UpdateUI();
  Seconds(3);
  EXPECT_TRUE(button->activeSelf());
}

TEST_F(PlayerLevel, InterstitialThatNeverLoadsIsTriedEveryFiveGameSeconds) {
  // With a fill rate of 0 no ad ever loads, so each attempt ends in the log line that notReady
  // counts.
  CreateAds(0);
  CreateHandler();
  Seconds(59.5);
  EXPECT_EQ(notReady, 0);
  Seconds(21);  // attempts at 60, 65, 70, 75 and 80 s
  EXPECT_EQ(notReady, 5);
}

TEST_F(PlayerLevel, ReadyInterstitialShowsAfterSixtySecondsAndTheNextComesSixtyAfterItCloses) {
  AdUnitController* ads = CreateAds(1);
  CreateHandler();
  Seconds(60.5);
  EXPECT_TRUE(engine::AdNetwork::Get().IsShowingFullScreenAd());
  // The boost manager restores the clock every frame; without one the
  // revenue event does it. The advertisement closes after 5 real seconds.
  Frames(60 * 6);
  EXPECT_FALSE(engine::AdNetwork::Get().IsShowingFullScreenAd());
  ASSERT_TRUE(handler->_interstitialTimer);
  // The ad opened at about 60 s and closed 5 s later, and 6.5 s have passed since it opened. About
  // 1.5 s of the new wait may therefore be gone, which the tolerance allows for.
  EXPECT_NEAR(handler->_interstitialTimer->GetTimeRemaining(), 60, 1.5);
  (void)ads;
}

TEST_F(PlayerLevel, RewardedAdOnScreenPostponesTheInterstitialAttemptInsteadOfEndingTheSchedule) {
  AdUnitController* ads = CreateAds(1);
  CreateHandler();
  Seconds(10);
  ads->_rewardedAdIsWatching = true;
  // Runs to 61 s, past the attempt at 60, which must give way to the rewarded ad. The retry five
  // seconds later falls inside the next 5.5 s and shows the interstitial.
  Seconds(51);
  EXPECT_FALSE(engine::AdNetwork::Get().IsShowingFullScreenAd());
  ads->_rewardedAdIsWatching = false;
  Seconds(5.5);
  EXPECT_TRUE(engine::AdNetwork::Get().IsShowingFullScreenAd());
}

TEST_F(PlayerLevel, WalletReportsEarningsThroughItsHookWhileTheHandlerLives) {
  CreateHandler();
  wallet->AddToBalance(10, true);
  EXPECT_DOUBLE_EQ(handler->amountEarned, 10);
  engine::Destroy(handler->gameObject());
  // The destruction is complete only after a frame. The payment that follows must then reach no
  // handler.
  Frames(1);
  wallet->AddToBalance(10, true);  // the hook is gone with the handler
  EXPECT_EQ(PlayerLevelHandler::instance.Get(), nullptr);
}

}  // namespace
