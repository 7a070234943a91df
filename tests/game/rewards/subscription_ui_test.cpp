#include "game/rewards/subscription_ui.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/prefs.h"
#include "engine/time.h"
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

TEST_F(VipTest, TheSceneStartMakesTheRewardReady) {
  engine::PlayerPrefs::SetFloat("Subs1Timer", 0);  // as the load leaves it after two days away
  claim->SetActive(false);
  Frames(1);
  EXPECT_EQ(Label(), "Ready!");
  EXPECT_TRUE(claim->activeSelf());
  EXPECT_FLOAT_EQ(engine::PlayerPrefs::GetFloat("Subs1Timer"), 86400.0f);
}

TEST_F(VipTest, ALateTimerCountsDownInRealTimeToReady) {
  Frames(1);
  engine::PlayerPrefs::SetFloat("Subs1Timer", 86000);
  engine::Time::SetTimeScale(0);  // the game's clock plays no part
  Frames(1);
  EXPECT_FALSE(claim->activeSelf());
  EXPECT_EQ(Label(), "06:39");
  Frames(60 * 200);
  EXPECT_EQ(Label(), "03:19");
  EXPECT_TRUE(vip->timerActive);
  Frames(60 * 200);  // a full 400 s, however fine a float's steps are near a day
  EXPECT_EQ(Label(), "Ready!");
  EXPECT_TRUE(claim->activeSelf());
  Frames(1);
  EXPECT_FALSE(vip->timerActive);
}

TEST_F(VipTest, ClaimingPaysTheGemsWithAsManyPickupsAndStartsANewDay) {
  Frames(1);
  const int before = wallet->CurrentGemBalance;
  vip->ClaimReward(50);
  EXPECT_EQ(wallet->CurrentGemBalance, before + 50);
  EXPECT_FALSE(claim->activeSelf());
  EXPECT_EQ(SubscriptionUI::currentTimer(), 0.0f);
  Seconds(7);
  EXPECT_EQ(GemsShown(), 50);
  EXPECT_FALSE(claim->activeSelf());
  EXPECT_NEAR(SubscriptionUI::remainingTimeInSeconds(), 86400 - 7, 0.1);
  vip->UpdateState();  // opening the VIP screen
  EXPECT_TRUE(claim->activeSelf());
}

}  // namespace
