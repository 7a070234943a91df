/*
 * These tests cover the daily VIP gem reward. The day of the last claim is kept in the player
 * preferences, and comparing it with the current day decides whether the reward is ready; the
 * label and the claim button follow that answer on the next frame. A claim pays the gems into the
 * wallet at once, stores the day, and lets the gem icons appear one after another.
 */
#include "game/rewards/subscription_ui.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/prefs.h"
#include "engine/ui/text.h"
#include "game/core/default_game_data.h"
#include "game/core/game_handler.h"
#include "game/core/live_game_data.h"
#include "game/core/new_game_data_model.h"
#include "game/rewards/coin_spawner.h"
#include "support/test_world.h"

namespace {

// The VIP panel with its label and claim button, the wallet, and a gem pool
// of plain icons, which stay shown once spawned, so the shower can be counted.
class VipTest : public depot::testing::TestWorld {
 protected:
  // The pool has 60 icons, more than the 50 gems claimed below, so the number shown is limited by
  // the claim and not by the pool. The panel gets its label and button before the first frame
  // runs.
  void SetUp() override {
    TestWorld::SetUp();
    data = DefaultGameData::Create();
    LiveGameData::Set(data.get());
    wallet = engine::GameObject::Create("GameManager")->AddComponent<GameHandler>();
    auto* spawner = engine::GameObject::Create("CoinSpawner")->AddComponent<CoinSpawner>();
    Coin gems{CoinType::Gem, {}};
    for (int i = 0; i < 60; ++i) {
      auto* icon = engine::GameObject::Create("gem", &spawner->transform());
      icon->SetActive(false);
      gems.coins.emplace_back(icon);
      icons.push_back(icon);
    }
    spawner->coinTypes.push_back(gems);
    vip = engine::GameObject::Create("VIPPanel")->AddComponent<SubscriptionUI>();
    vip->remainingTimeText = engine::GameObject::Create("RemainingTime")->AddComponent<engine::Text>();
    claim = engine::GameObject::Create("ClaimButton");
    vip->ClaimButton = claim;
  }
  void TearDown() override {
    TestWorld::TearDown();
    LiveGameData::Set(nullptr);
  }
  const std::string& Label() { return vip->remainingTimeText->text; }
  int GemsShown() {
    int n = 0;
    for (auto* icon : icons) n += icon->activeSelf() ? 1 : 0;
    return n;
  }

  std::shared_ptr<NewGameDataModel> data;
  GameHandler* wallet = nullptr;
  SubscriptionUI* vip = nullptr;
  engine::GameObject* claim = nullptr;
  std::vector<engine::GameObject*> icons;
};

TEST_F(VipTest, ANewPlayersRewardIsReadyWhateverTheOldTimerSays) {
  engine::PlayerPrefs::SetFloat("Subs1Timer", 0);  // as the load leaves it after two days away
  // The button is hidden by hand first, so that finding it active shows the frame turned it on. No
  // claim day is stored in this test.
  claim->SetActive(false);
  Frames(1);
  EXPECT_EQ(Label(), "Ready!");
  EXPECT_TRUE(claim->activeSelf());
}

TEST_F(VipTest, ClaimingPaysTheGemsWithAsManyPickupsOnceADay) {
  Frames(1);
  const int before = wallet->CurrentGemBalance;
  vip->ClaimReward(50);
  EXPECT_EQ(wallet->CurrentGemBalance, before + 50);
  EXPECT_FALSE(claim->activeSelf());
  EXPECT_EQ(engine::PlayerPrefs::GetInt(SubscriptionUI::kClaimDayKey), SubscriptionUI::Today());
  // Fifty icons at about a tenth of a second take a little over 5 s, as waits last whole frames. 7
  // s is enough for all of them.
  Seconds(7);
  EXPECT_EQ(GemsShown(), 50);
  const double left = SubscriptionUI::remainingTimeInSeconds();
  EXPECT_GT(left, 0);
  EXPECT_LE(left, 86400 + 3600);  // until the local midnight (a summer-time change may add an hour)
  EXPECT_NE(Label(), "Ready!");
  vip->UpdateState();  // opening the VIP screen
  // The second claim on the same day must change nothing: the balance stays at one payment of 50.
  vip->ClaimReward(50);
  EXPECT_FALSE(claim->activeSelf());
  EXPECT_EQ(wallet->CurrentGemBalance, before + 50);
}

// Past days make the reward ready; today and tomorrow do not. A day far ahead counts as damaged
// and is treated as ready, since waiting for it would lock the player out for years.
TEST_F(VipTest, TheStoredClaimDaySaysWhetherTheRewardIsReady) {
  const int32_t today = SubscriptionUI::Today();
  const struct {
    const char* what;
    int32_t stored;
    bool ready;
  } cases[] = {
      {"claimed yesterday", today - 1, true},
      {"claimed a week ago", today - 7, true},
      {"claimed today", today, false},
      {"claimed tomorrow, then the clock was set back", today + 1, false},
      {"a damaged day far in the future", today + 5000, true},
      {"a damaged negative day", -7, true},
  };
  for (const auto& c : cases) {
    engine::PlayerPrefs::SetInt(SubscriptionUI::kClaimDayKey, c.stored);
    // One frame lets the panel read the new day. The static answer, the button and the label must
    // then all agree.
    Frames(1);
    EXPECT_EQ(SubscriptionUI::IsReady(), c.ready) << c.what;
    EXPECT_EQ(claim->activeSelf(), c.ready) << c.what;
    EXPECT_EQ(Label() == "Ready!", c.ready) << c.what;
  }
  EXPECT_TRUE(Logged("VIP reward: the stored claim day")) << "the damaged day is reported";
  engine::PlayerPrefs::SetInt(SubscriptionUI::kClaimDayKey, today + 1);
  // With tomorrow stored as claimed, the wait is the rest of today plus all of tomorrow: at 18:00
  // that is 6 + 24 = 30 hours. The hour taken off allows for a day shortened by a clock change.
  EXPECT_GT(SubscriptionUI::remainingTimeInSeconds(), 86400 - 3600) << "the set-back clock waits a whole day more";
}

}  // namespace
