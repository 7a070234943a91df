/*
 * Checks how timed profit and speed boosts are granted, run down, capped and rewarded after a
 * streak of six, along with the half-cost window and the free upgrades. The fixture shares one
 * game data object between the manager and the test through LiveGameData, so tests set durations
 * and counters directly and read the results back. Grants change that data at once, while prizes,
 * button states and the time scale follow in the manager's frame updates. Lock times come from a
 * replaceable clock that the test moves by hand, whereas the boosts run down with the frames.
 */
#include "game/rewards/boost_manager.h"

#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <string>

#include "engine/prefs.h"
#include "engine/time.h"
#include "engine/ui/button.h"
#include "game/core/boost_model.h"
#include "game/core/default_game_data.h"
#include "game/core/game_handler.h"
#include "game/core/live_game_data.h"
#include "game/core/new_bus_model.h"
#include "game/core/new_city_model.h"
#include "game/core/new_game_data_model.h"
#include "game/core/new_people_model.h"
#include "game/core/new_station_model.h"
#include "game/progression/upgrades_manager.h"
#include "game/rewards/ad_button.h"
#include "game/ui/game_ui.h"
#include "support/test_world.h"

namespace {

constexpr uint64_t kTicksPerSecond = 10'000'000;
constexpr uint64_t kStart = 638'000'000'000'000'000ull;  // a day in 2022

// A city state with the wallet, the main screen, the upgrade manager and a
// boost manager whose streak marks and speed button exist; the wall clock is
// the test's.
class Boosts : public depot::testing::TestWorld {
 protected:
  void SetUp() override {
    TestWorld::SetUp();
    data = DefaultGameData::Create();
    // LiveGameData receives a raw pointer, so the shared pointer in the fixture has to keep the
    // data alive for the whole test.
    LiveGameData::Set(data.get());
    now = kStart;
    BoostManager::NowTicks = [this] { return now; };
    wallet = engine::GameObject::Create("GameManager")->AddComponent<GameHandler>();
    ui = engine::GameObject::Create("GameUI")->AddComponent<GameUI>();
    upgrades = engine::GameObject::Create("UpgradesManager")->AddComponent<UpgradesManager>();
  }
  void TearDown() override {
    // The clock function captures this fixture and is static, so it must be dropped before the
    // fixture goes away.
    BoostManager::NowTicks = nullptr;
    TestWorld::TearDown();
    // Cleared after the world's teardown, so that components shut down there can still reach the
    // game data.
    LiveGameData::Set(nullptr);
  }

  BoostManager* CreateManager() {
    auto* go = engine::GameObject::Create("BoostManager");
    go->SetActive(false);  // references are set before the manager wakes, as a scene builder does
    manager = go->AddComponent<BoostManager>();
    for (size_t i = 0; i < 6; ++i) {
      manager->CounterPoints[i] = Mark("CounterPoint" + std::to_string(i));
      manager->SpeedBoostCounterPoints[i] = Mark("SpeedPoint" + std::to_string(i));
    }
    auto* speed = engine::GameObject::Create("AddSpeedBoostButton");
    speedButton = speed->AddComponent<engine::Button>();
    speedAd = speed->AddComponent<AdButton>();
    manager->AddSpeedBoostButton = speedButton;
    manager->profitTimes = Mark("profitTimes");
    go->SetActive(true);
    return manager;
  }
  // Marks start inactive, so one found active later was switched on by the manager.
  engine::GameObject* Mark(const std::string& name) {
    auto* o = engine::GameObject::Create(name);
    o->SetActive(false);
    return o;
  }
  int MarksOn(const std::array<engine::Ref<engine::GameObject>, 6>& marks) const {
    int n = 0;
    for (auto& m : marks) n += m->activeSelf() ? 1 : 0;
    return n;
  }
  BoostModel& b() { return *data->Boosts; }

  std::shared_ptr<NewGameDataModel> data;
  uint64_t now = 0;
  GameHandler* wallet = nullptr;
  GameUI* ui = nullptr;
  UpgradesManager* upgrades = nullptr;
  BoostManager* manager = nullptr;
  engine::Button* speedButton = nullptr;
  AdButton* speedAd = nullptr;
};

// Both sums pass the limit of 43200 s: 40000 + 7200 gives 47200, and 43000 + 900 gives 43900. The
// excess is dropped, yet the grant still counts toward the streak.
TEST_F(Boosts, GrantsCapAtTwelveHours) {
  CreateManager();
  b().ProfitBoostDuration = 40000;
  manager->AddProfitBoost(7200);
  EXPECT_FLOAT_EQ(b().ProfitBoostDuration, 43200.0f);
  b().SpeedBoostDuration = 43000;
  manager->AddSpeedBoost(900);
  EXPECT_FLOAT_EQ(b().SpeedBoostDuration, 43200.0f) << "speed caps at 12 hours too, not at its display scale";
  EXPECT_EQ(b().ProfitBoostCounter, 1);
  EXPECT_EQ(b().SpeedBoostCounter, 1);
}

TEST_F(Boosts, SpeedButtonIsOffAboveTheDisplayScaleUntilTheTimeFallsBack) {
  CreateManager();
  b().SpeedBoostDuration = 1450;
  // 1450 + 120 gives 1570, above the 1500 s display scale. The grant is kept in full, and the
  // button refuses further ones until the time is back at 1500 or less.
  manager->AddSpeedBoost(120);
  EXPECT_FLOAT_EQ(b().SpeedBoostDuration, 1570.0f);
  Frames(1);
  EXPECT_FALSE(speedAd->enabled());
  EXPECT_FALSE(speedButton->interactable);
  EXPECT_EQ(engine::Time::timeScale(), 2.0f);
  Frames(60 * 71);  // 71 s of real time: 1499 s left
  EXPECT_LE(b().SpeedBoostDuration, 1500.0f);
  EXPECT_TRUE(speedAd->enabled());
  // The boost still has about 1499 s left here, so the clock returns to 1 because the manager is
  // destroyed and not because the boost ran out.
  engine::Destroy(manager->gameObject());
  Frames(1);
  EXPECT_EQ(engine::Time::timeScale(), 1.0f) << "the next scene does not inherit the doubled clock";
}

TEST_F(Boosts, BoostsRunDownInRealTimeAndEndAtZero) {
  CreateManager();
  b().ProfitBoostDuration = 0.5f;
  b().SpeedBoostDuration = 0.5f;
  Frames(1);
  EXPECT_TRUE(manager->profitTimes->activeSelf());
  engine::Time::SetTimeScale(0);  // an advertisement: boosts keep running in real time
  // Half a second is 30 frames. With the frame above, 31 have passed, so the last step would go
  // below zero and has to be clamped.
  Frames(30);
  EXPECT_EQ(b().ProfitBoostDuration, 0.0f) << "a time below 0 is stored as 0";
  EXPECT_EQ(b().SpeedBoostDuration, 0.0f);
  // The indicator and the clock follow one update after the time reaches zero.
  Frames(1);
  EXPECT_FALSE(manager->profitTimes->activeSelf());
  EXPECT_EQ(engine::Time::timeScale(), 1.0f);
}

TEST_F(Boosts, SixthProfitGrantPaysHundredGemsOnceWhenThePanelIsShown) {
  CreateManager();
  // Six grants of 7200 s add up to exactly 43200 s, so the twelve-hour cap cuts nothing off.
  for (int i = 0; i < 6; ++i) manager->AddProfitBoost(7200);
  Frames(1);
  EXPECT_EQ(wallet->CurrentGemBalance, 0) << "the profit streak updates only with its panel open";
  ui->CurrentState = GameUI::State::ProfitBoostPanel;
  Frames(1);
  EXPECT_EQ(MarksOn(manager->CounterPoints), 6);
  EXPECT_EQ(wallet->CurrentGemBalance, 100);
  EXPECT_TRUE(manager->wonBoostProfit);
  // The lock start is kept as a decimal string of ticks.
  EXPECT_EQ(engine::PlayerPrefs::GetString("ProfitTime"), std::to_string(kStart));
  // A seventh grant while the streak is locked must neither raise the counter past 6 nor pay the
  // gems again.
  manager->AddProfitBoost(7200);
  Frames(3);
  EXPECT_EQ(b().ProfitBoostCounter, 6);
  EXPECT_EQ(wallet->CurrentGemBalance, 100);
}

TEST_F(Boosts, SixthSpeedGrantAddsSevenHundredEightySeconds) {
  CreateManager();
  for (int i = 0; i < 6; ++i) manager->AddSpeedBoost(120);
  Frames(1);
  // 6 * 120 + 780 makes 1500 s. The tolerance covers the frames that have run, at about 0.017 s
  // each, while a second prize would be off by 780.
  EXPECT_NEAR(b().SpeedBoostDuration, 6 * 120 + 780, 0.1);
  EXPECT_TRUE(manager->wonBoostSpeed);
  EXPECT_EQ(b().SpeedBoostCounter, 6);
  Frames(2);
  EXPECT_NEAR(b().SpeedBoostDuration, 6 * 120 + 780, 0.1) << "the prize is paid once";
}

struct LockCase {
  const char* name;
  int64_t secondsAfterStart;  // when the next check runs
  // True when the check must release the lock and reset the streak.
  bool ends;
};
// Cases print as their name, not as raw bytes.
void PrintTo(const LockCase& c, std::ostream* os) { *os << c.name; }

class StreakLock : public Boosts, public ::testing::WithParamInterface<LockCase> {};

TEST_P(StreakLock, EndsTwelveHoursAfterItsStartOrWhenTheClockWentBack) {
  CreateManager();
  for (int i = 0; i < 6; ++i) manager->AddSpeedBoost(120);
  Frames(1);
  ASSERT_TRUE(manager->wonBoostSpeed);
  // The sum is done in signed numbers because the offset may be negative; the clockBack case lands
  // 60 s before the start. One second is ten million ticks.
  now = static_cast<uint64_t>(static_cast<int64_t>(kStart) + GetParam().secondsAfterStart * int64_t{10'000'000});
  Frames(1);
  EXPECT_EQ(manager->wonBoostSpeed, !GetParam().ends);
  if (GetParam().ends) {
    EXPECT_EQ(b().SpeedBoostCounter, 0);
    // About 1500 s were left a frame or two ago, so this zero comes from the end of the lock and
    // not from running down.
    EXPECT_EQ(b().SpeedBoostDuration, 0.0f);
    Frames(1);
    EXPECT_EQ(MarksOn(manager->SpeedBoostCounterPoints), 0) << "marks clear on the following update";
  }
}

// The lock lasts 43200 s, so the first two cases sit one second on either side of it. A clock
// earlier than the start releases the lock too, since waiting for it to catch up could take
// arbitrarily long.
INSTANTIATE_TEST_SUITE_P(Cases, StreakLock,
                         ::testing::Values(LockCase{"within", 43199, false}, LockCase{"after", 43201, true},
                                           LockCase{"clockBack", -60, true}),
                         [](const auto& c) { return std::string(c.param.name); });

TEST_F(Boosts, LoadedFullStreakWithoutStoredStartLocksAndEndsAtTheFirstCheck) {
  // Set before the manager is created, because it restores the lock and the marks from the counter
  // when it wakes. With no start stored, the lock must not hold past the first check.
  b().SpeedBoostCounter = 6;
  CreateManager();
  EXPECT_TRUE(manager->wonBoostSpeed);
  EXPECT_EQ(MarksOn(manager->SpeedBoostCounterPoints), 6);
  Frames(1);
  EXPECT_FALSE(manager->wonBoostSpeed);
  EXPECT_EQ(b().SpeedBoostCounter, 0);
}

TEST_F(Boosts, UnreadableLockStartReadsAsZero) {
  // The text begins with digits, so a parser that stops at the first bad character would return
  // 12. The whole string has to be a number.
  engine::PlayerPrefs::SetString("SpeedTime", "12x");
  CreateManager();
  EXPECT_EQ(manager->speedBoostStartTime, 0u);
  EXPECT_TRUE(Logged("unreadable lock start"));
}

TEST_F(Boosts, HalfCostWindowLastsThirtyRealSecondsAtAnyTimeScale) {
  CreateManager();
  b().SpeedBoostDuration = 600;  // time scale 2 must not shorten the window
  manager->HalfCostReward(false);
  EXPECT_EQ(manager->HalfCostMultiplier, 1.0f);
  manager->HalfCostReward(true);
  EXPECT_EQ(manager->HalfCostMultiplier, 0.5f);
  // At scale 2, 29 real seconds are 58 game seconds, so a window counted in game time would
  // already have closed here.
  Frames(60 * 29);
  EXPECT_EQ(manager->HalfCostMultiplier, 0.5f);
  Frames(60 * 2);
  EXPECT_EQ(manager->HalfCostMultiplier, 1.0f);
  EXPECT_LT(manager->HalfCostTimer, 0.0f);
}

TEST_F(Boosts, FreeUpgradeOffersTwoDifferentKindsWithTheSameLevels) {
  CreateManager();
  // The offer is random, so it is drawn many times to give a repeated kind or a level count
  // outside 1 to 3 a chance to appear.
  for (int i = 0; i < 200; ++i) {
    manager->GetUpdatePanel();
    ASSERT_NE(manager->GiftUpgradeKind1, manager->GiftUpgradeKind2);
    ASSERT_GE(manager->levelCount, 1);
    ASSERT_LE(manager->levelCount, 3);
  }
  // The drawn offer is replaced by a fixed one so that the levels gained can be checked exactly.
  manager->GiftUpgradeKind1 = 2;  // bus ticket
  manager->GiftUpgradeKind2 = 3;  // bus speed
  manager->levelCount = 3;
  NewBusModel& bus = *data->Cities[static_cast<size_t>(data->ActiveCityIndex)]->Bus;
  const int32_t ticket = bus.TicketLevel, speed = bus.SpeedLevel;
  manager->UpgradeGiftsReward(true);
  EXPECT_EQ(bus.TicketLevel, ticket + 3);
  EXPECT_EQ(bus.SpeedLevel, speed + 3);
  // Taken after the gift, so neither an unknown kind nor a refused reward may move the ticket
  // level from here.
  const int32_t before = bus.TicketLevel;
  manager->ApplyGiftUpgrade(7);  // unknown kind
  manager->UpgradeGiftsReward(false);
  EXPECT_EQ(bus.TicketLevel, before);
}

TEST_F(Boosts, OffersWithoutAnAdvertisementGrantNothingAndHideTheirPanels) {
  CreateManager();
  auto* panel = engine::GameObject::Create("HalfCostGift");
  manager->HalfCostGiftPanel = panel;
  // The fixture creates no advertisement controller, so the offer has nothing to show. It must
  // close its panel and leave costs at full price.
  manager->ShowHalfCostAd();
  EXPECT_FALSE(panel->activeSelf());
  EXPECT_EQ(manager->HalfCostMultiplier, 1.0f);
}

}  // namespace
