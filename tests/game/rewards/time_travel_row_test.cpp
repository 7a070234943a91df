/*
 * These tests cover a row that sells a stretch of future profit, either for gems or for watching
 * an advertisement. A gem purchase pays the wallet directly, while an advertisement arms the
 * collect button and starts a cooldown of 180 s. That cooldown is stored in the player preferences
 * and counted down in real time by the advertisement handler, so the handler has to be in the
 * scene. While it runs, the row shows the remaining time in place of the watch button.
 */
#include "game/rewards/time_travel_row.h"

#include <gtest/gtest.h>

#include <memory>

#include "engine/localization/localized_text.h"
#include "engine/prefs.h"
#include "engine/services/ad_network.h"
#include "engine/time.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "game/core/default_game_data.h"
#include "game/core/game_handler.h"
#include "game/core/live_game_data.h"
#include "game/core/money_format.h"
#include "game/core/new_bus_model.h"
#include "game/core/new_city_model.h"
#include "game/core/new_game_data_model.h"
#include "game/core/new_station_model.h"
#include "game/rewards/ad_handler.h"
#include "game/rewards/ad_reward_collect_button.h"
#include "game/rewards/ad_unit_controller.h"
#include "game/rewards/reward_button.h"
#include "game/ui/buy_button.h"
#include "support/price_button.h"
#include "support/test_world.h"

using depot::testing::ButtonOf;

namespace {

// A city with the wallet, the advertisement handler (it counts the
// cooldown down), the collect button and one time-travel row, built
// inactive so its fields are set before it shows.
class TimeTravelTest : public depot::testing::TestWorld {
 protected:
  void SetUp() override {
    TestWorld::SetUp();
    data = DefaultGameData::Create();
    LiveGameData::Set(data.get());
    StartCity();
  }
  void TearDown() override {
    TestWorld::TearDown();
    LiveGameData::Set(nullptr);
  }
  // Kept apart from SetUp because the restart test builds the same objects a second time. The data
  // has to be registered before this runs.
  void StartCity() {
    wallet = engine::GameObject::Create("GameManager")->AddComponent<GameHandler>();
    engine::GameObject::Create("AdHandler")->AddComponent<AdHandler>();
    auto* collectObject = engine::GameObject::Create("AdRewardCollectButton");
    collectObject->AddComponent<engine::Button>();
    collect = collectObject->AddComponent<AdRewardCollectButton>();
  }
  // Builds either kind of row: with watch set, the advertisement button is the one in use,
  // otherwise the gem button. Both buttons and the cooldown label are created in either case, and
  // the row decides which of them to show once it is active.
  TimeTravelRow* Row(bool watch, int seconds) {
    auto* o = engine::GameObject::Create("TimeTravelRow");
    o->SetActive(false);
    row = o->AddComponent<TimeTravelRow>();
    row->watchAdToBuy = watch;
    row->TravelInSeconds = seconds;
    row->GemCost = 20;
    auto* duration = engine::GameObject::Create("Duration", &o->transform());
    row->TravelDurationText = engine::LocalizeLabel(duration->AddComponent<engine::Text>(), "ui_time_travel_duration");
    row->TravelProfitText = engine::GameObject::Create("Profit", &o->transform())->AddComponent<engine::Text>();
    auto* gem = engine::GameObject::Create("BuyButton", &o->transform());
    gem->AddComponent<engine::Button>();
    auto* buy = gem->AddComponent<BuyButton>();
    buy->currency = BuyButton::Currency::Gems;
    // The lambda takes its own copy of the pointer, so it stays bound to this row even when a
    // later call of Row changes the member.
    buy->buyMethod = [r = row] { r->PayTravelProfit(); };  // as the scene binds it
    row->BuyButton = buy;
    auto* watchObject = engine::GameObject::Create("WatchButton", &o->transform());
    watchObject->AddComponent<engine::Button>();
    auto* reward = watchObject->AddComponent<RewardButton>();
    reward->noAds = true;
    row->WatchButton = reward;
    row->CooldownText = engine::GameObject::Create("Cooldown", &o->transform())->AddComponent<engine::Text>();
    o->SetActive(true);
    return row;
  }
  // A fill rate of 1 gives a loaded advertisement after the 4 s, and 0 gives none although the
  // controller has had the same time to ask.
  void ReadyAds(float fillRate) {
    engine::AdNetwork::Get().settings().fillRate = fillRate;
    auto* ads = engine::GameObject::Create("AdUnitController")->AddComponent<AdUnitController>();
    ads->_settings.androidRewardedUnitId = "r";
    ads->_settings.androidInterstitialUnitId = "i";
    Frames(60 * 4);
  }
  bool WatchShown() { return row->WatchButton->gameObject()->activeSelf(); }
  bool CooldownShown() { return row->CooldownText->gameObject()->activeSelf(); }
  // The tap goes through the engine button, so it tests what is attached to the button and not
  // just the row's own method.
  void TapWatch() { row->WatchButton->GetComponent<engine::Button>()->Click(); }

  std::shared_ptr<NewGameDataModel> data;
  GameHandler* wallet = nullptr;
  AdRewardCollectButton* collect = nullptr;
  TimeTravelRow* row = nullptr;
};

TEST_F(TimeTravelTest, AGemRowShowsItsMinutesAndPaysThatMuchProfitWhenBought) {
  Frames(1);
  const double perSecond = wallet->ProfitPerSecond();
  // With a rate of 0 the profit checks below would hold even if nothing were paid.
  ASSERT_GT(perSecond, 0);
  wallet->SetGemBalance(50);
  Row(false, 180);
  Frames(1);
  // 180 s are shown as 180 / 60 = 3 minutes. The number is the first parameter of the localized
  // label, so it is read there and not from the translated text.
  EXPECT_EQ(row->TravelDurationText->parameters().at(0).second, "3");
  EXPECT_EQ(row->TravelProfitText->text, "+" + MoneyFormat::Default(perSecond * 180));
  EXPECT_TRUE(row->BuyButton->gameObject()->activeSelf());
  EXPECT_FALSE(WatchShown());
  EXPECT_EQ(ButtonOf(row->BuyButton)->_amount, 20);
  const double before = wallet->CurrentBalance;
  // No frame runs between the two balance readings, so regular income cannot mix with the payment.
  // The price of 20 leaves 30 of the 50 gems.
  row->BuyButton->GetComponent<engine::Button>()->Click();
  EXPECT_EQ(wallet->CurrentGemBalance, 30);
  EXPECT_DOUBLE_EQ(wallet->CurrentBalance - before, perSecond * 180);
}

TEST_F(TimeTravelTest, AnAdvertisementTravelArmsTheShownAmountAndCoolsDownAcrossARestart) {
  ReadyAds(1);
  Row(true, 180);
  Frames(1);
  const double shown = row->WatchButton->GetAmount();
  ASSERT_GT(shown, 0);
  EXPECT_TRUE(WatchShown());
  EXPECT_FALSE(CooldownShown());
  EXPECT_FALSE(row->BuyButton->gameObject()->activeSelf());
  data->Cities[0]->Bus->TicketLevel += 10;  // the rate changes before collecting
  // The tap follows the level change without a frame in between, so the row still shows the old
  // amount. That amount, and not one worked out from the new rate, must reach the collect button.
  TapWatch();
  EXPECT_FLOAT_EQ(TimeTravelRow::Cooldown(), 180.0f);
  EXPECT_DOUBLE_EQ(collect->_amount, shown) << "the amount shown is the amount paid";
  Frames(1);
  EXPECT_FALSE(WatchShown());
  EXPECT_TRUE(CooldownShown());
  Frames(60 * 60);
  // 61 frames more than 59 s have passed since the tap, which leaves about 119.98 s. The label
  // drops the fraction, so it reads 01:59 and not 02:00.
  EXPECT_EQ(row->CooldownText->text, "01:59");

  // The preferences are written out before the restart, because the cooldown has to come back from
  // storage. The data model belongs to the fixture and survives, but it must be registered again
  // before the city is rebuilt.
  engine::PlayerPrefs::Save();
  Restart();  // within the cooldown: the stored cooldown carries over
  LiveGameData::Set(data.get());
  StartCity();
  Row(true, 180);
  Frames(1);
  EXPECT_FALSE(WatchShown());
  EXPECT_TRUE(CooldownShown());
  engine::Time::SetTimeScale(0);  // real time only
  // Just under 120 s were left, so 121 s are enough to end the cooldown. The game clock stands
  // still meanwhile.
  Frames(60 * 121);
  EXPECT_TRUE(WatchShown());
  EXPECT_FALSE(CooldownShown());
}

TEST_F(TimeTravelTest, NoAdvertisementReadyPaysNothingAndStartsNoCooldown) {
  ReadyAds(0);
  Row(true, 180);
  Frames(1);
  TapWatch();
  EXPECT_EQ(TimeTravelRow::Cooldown(), 0.0f);
  EXPECT_EQ(collect->_amount, 0.0);
  // Reports a failed advertisement straight to the row, which must not start the cooldown either.
  row->CompleteMethod(false);
  EXPECT_EQ(TimeTravelRow::Cooldown(), 0.0f);
}

}  // namespace
