/*
 * Exercises the player's wallet: coins, gems, profit per second, the global profit multiplier, the
 * frame rate average and the debug buttons. The fixture makes a default state live, listens to the
 * static events and then creates the wallet, so each test can compare balances with the number of
 * announcements. Coin and gem rules run from tables, with the start value written and the counter
 * cleared before each case. Profit tests change the live state and recompute the rate. The debug
 * tests that load a scene need a frame for the load to happen, and create a new wallet for each
 * further load.
 */
#include "game/core/game_handler.h"

#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "engine/data_dir.h"
#include "engine/engine.h"
#include "engine/prefs.h"
#include "game/core/default_game_data.h"
#include "game/core/live_game_data.h"
#include "game/core/new_game_data_model.h"
#include "game/core/wallet_events.h"
#include "support/test_world.h"

namespace {

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kInf = std::numeric_limits<double>::infinity();

// A wallet on a live default state whose city 0 has the factors a city
// scene gives it, with counters on both events and on level progress.
class Wallet : public depot::testing::TestWorld {
 protected:
  // The state is made live and the listeners are attached before the wallet is created, so nothing
  // it announces can be missed. LiveGameData gets a plain pointer, while the fixture's shared_ptr
  // keeps the state alive.
  void SetUp() override {
    TestWorld::SetUp();
    data = DefaultGameData::Create();
    LiveGameData::Set(data.get());
    GameHandler::OnUpdateBalance.Add(this, [this] { ++balanceEvents; });
    GameHandler::OnUpdateGlobalProfitMultiplier.Add(this, [this] { ++multiplierEvents; });
    reports = WalletEvents::OnPositiveEarning.Connect([this](double amount) {
      reported.push_back(amount);
      balanceWhenReported = wallet->CurrentBalance;
    });
    wallet = engine::GameObject::Create("GameHandler")->AddComponent<GameHandler>();
  }
  // The events are static and their handlers capture this, so they must be removed before the
  // fixture dies. The live pointer is cleared for the same reason, before data is released.
  void TearDown() override {
    GameHandler::OnUpdateBalance.Remove(this);
    GameHandler::OnUpdateGlobalProfitMultiplier.Remove(this);
    reports.Disconnect();
    LiveGameData::Set(nullptr);
    TestWorld::TearDown();
  }

  std::shared_ptr<NewGameDataModel> data;
  GameHandler* wallet = nullptr;
  int balanceEvents = 0;
  int multiplierEvents = 0;
  std::vector<double> reported;
  // Holds the balance as seen from inside the earning report, which tells whether the report came
  // before or after the coins were added; -1 means none has come yet.
  double balanceWhenReported = -1;
  engine::Connection reports;
};

// AddToBalance and AddEarning call the same method and differ only in its flag, which marks the
// amount as an earning.
enum class Op { SetBalance, AddToBalance, AddEarning };

struct CoinCase {
  const char* name;
  double start;
  Op op;
  double amount;
  double expected;
  int events;
};

const CoinCase kCoinCases[] = {
    {"set", 10, Op::SetBalance, 250.5, 250.5, 1},
    {"set negative", 10, Op::SetBalance, -3, 0, 1},
    {"set zero", 10, Op::SetBalance, 0, 0, 1},
    {"spend", 100, Op::AddToBalance, -40, 60, 1},
    {"overspend", 100, Op::AddToBalance, -150, 0, 1},
    {"earn", 100, Op::AddEarning, 25, 125, 1},
    {"earn past the largest double", 1e308, Op::AddEarning, 1e308, std::numeric_limits<double>::max(), 1},
    {"set NaN", 10, Op::SetBalance, kNaN, 10, 0},
    {"set infinity", 10, Op::SetBalance, kInf, 10, 0},
    {"add NaN", 10, Op::AddEarning, kNaN, 10, 0},
    {"add -infinity", 10, Op::AddToBalance, -kInf, 10, 0},
};

TEST_F(Wallet, CoinOperationsNeverLeaveTheBalanceBelowZeroOrUnreadable) {
  for (const CoinCase& c : kCoinCases) {
    SCOPED_TRACE(c.name);
    wallet->CurrentBalance = c.start;
    // Cleared after the start value is written and before the operation, so that only the
    // operation's own announcements are counted.
    balanceEvents = 0;
    switch (c.op) {
      case Op::SetBalance:
        wallet->SetBalance(c.amount);
        break;
      case Op::AddToBalance:
        wallet->AddToBalance(c.amount, false);
        break;
      case Op::AddEarning:
        wallet->AddToBalance(c.amount, true);
        break;
    }
    EXPECT_EQ(wallet->CurrentBalance, c.expected);
    EXPECT_EQ(balanceEvents, c.events);
  }
  EXPECT_TRUE(Logged("ignored an amount of nan"));
  // The four cases with a NaN or infinite amount each give one warning and no event; the clamped
  // cases give an event and no warning.
  EXPECT_EQ(warnings().size(), 4u);
}

// The set flag picks SetGemBalance when true and AddGemToBalance when false.
struct GemCase {
  const char* name;
  int32_t start;
  bool set;
  int32_t amount;
  int32_t expected;
};

const GemCase kGemCases[] = {
    {"set", 3, true, 40, 40},
    {"set -1", 3, true, -1, 0},
    {"add", 5, false, 10, 15},
    {"spend too many", 5, false, -10, 0},
    {"add past the largest int", std::numeric_limits<int32_t>::max() - 1, false, 5,
     std::numeric_limits<int32_t>::max()},
    {"spend the most", 5, false, std::numeric_limits<int32_t>::min(), 0},
};

TEST_F(Wallet, GemOperationsClampAtZeroAndAtTheLargestInt) {
  for (const GemCase& c : kGemCases) {
    SCOPED_TRACE(c.name);
    wallet->CurrentGemBalance = c.start;
    balanceEvents = 0;
    if (c.set) {
      wallet->SetGemBalance(c.amount);
    } else {
      wallet->AddGemToBalance(c.amount);
    }
    // The largest int less 1, plus 5, does not fit in 32 bits, so the sum has to be limited
    // without wrapping to a negative balance.
    EXPECT_EQ(wallet->CurrentGemBalance, c.expected);
    // A clamped gem operation still announces the balance once, as the clamped coin operations do.
    EXPECT_EQ(balanceEvents, 1);
  }
}

TEST_F(Wallet, OnlyPositiveEarningsWithTheFlagCountTowardsTheLevelBeforeTheyAreAdded) {
  wallet->CurrentBalance = 100;
  wallet->AddToBalance(30, true);
  wallet->AddToBalance(30, false);
  wallet->AddToBalance(-30, true);
  wallet->AddToBalance(0, true);
  // Of the four calls only the first qualifies: the second lacks the flag, the third is negative
  // and the fourth is zero. The balance still moves by 30 + 30 - 30, from 100 to 130.
  ASSERT_EQ(reported, std::vector<double>{30});
  EXPECT_EQ(balanceWhenReported, 100);
  EXPECT_EQ(wallet->CurrentBalance, 130);

  reports.Disconnect();  // no player level in the scene
  wallet->AddToBalance(5, true);
  EXPECT_EQ(wallet->CurrentBalance, 135);
}

TEST_F(Wallet, CanPayExactlyWhatItHolds) {
  wallet->CurrentBalance = 250;
  wallet->CurrentGemBalance = 7;
  EXPECT_TRUE(wallet->CanBuy(250));
  // The price is the next double above 250, so the smallest possible shortfall already refuses the
  // purchase.
  EXPECT_FALSE(wallet->CanBuy(250.00000000000003));
  EXPECT_TRUE(wallet->CanBuyWithGems(7));
  EXPECT_FALSE(wallet->CanBuyWithGems(8));
  // Comparisons with NaN are false, so the check must be written in a form where a false
  // comparison means refusal.
  EXPECT_FALSE(wallet->CanBuy(kNaN));
}

TEST_F(Wallet, ProfitPerSecondOfCityZeroAtLevelOne) {
  // cycle = 75 / 6.0000062 = 12.499987 s; ceil(12.499987 × 20 / 60) = 5
  // arrivals; station 5 and bus 5, so 5 tickets of 10.999296238403321.
  EXPECT_EQ(wallet->ProfitPerSecond(), 4.3997231947727);

  data->Boosts->ProfitBoostDuration = 30;
  // A boost duration above zero brings in a factor of 2, here about 8.80 a second; back at zero
  // the factor is gone.
  EXPECT_EQ(wallet->ProfitPerSecond(), 2 * 4.3997231947727);
  data->Boosts->ProfitBoostDuration = 0;

  // The arrivals limit the count when the station and bus hold more.
  data->Cities[0]->Station->StationCapacityLevel = 20;
  data->Cities[0]->Bus->CapacityLevel = 20;
  data->Cities[0]->People->DensityLevel = 2;  // 30.68 a minute: ceil(6.39) = 7
  // Seven tickets in a cycle of about 12.5 s give roughly 6.16 a second. The cycle is divided in
  // float and widened afterwards, as the exact comparison depends on that rounding.
  EXPECT_EQ(wallet->ProfitPerSecond(), 10.999296238403321 * 7 / static_cast<double>(75.0f / 6.000006198883057f));
}

TEST_F(Wallet, ProfitPerSecondIsZeroWithoutRoomOrWithoutState) {
  data->Cities[0]->Station->CapacityMultiplier2 = 0;
  EXPECT_EQ(wallet->ProfitPerSecond(), 0.0);
  // Restored so that the next zero has the bus speed as its only cause.
  data->Cities[0]->Station->CapacityMultiplier2 = 1;

  data->Cities[0]->Bus->Parameters->SpeedBaseVal = 0;  // a bus that never comes back
  EXPECT_EQ(wallet->ProfitPerSecond(), 0.0);

  // The nine cities have indices 0 to 8, so 9 is the first one outside the list.
  data->ActiveCityIndex = 9;
  EXPECT_EQ(wallet->ProfitPerSecond(), 0.0);
  LiveGameData::Set(nullptr);
  EXPECT_EQ(wallet->ProfitPerSecond(), 0.0);
}

TEST_F(Wallet, GlobalProfitMultiplierOperationsAnnounceEveryChange) {
  wallet->AddGlobalProfitMultiplier(0.5f);
  wallet->MultiplyGlobalProfitMultiplier(2.0f);
  // Starting from 1, the steps are 1 + 0.5 = 1.5 and 1.5 × 2 = 3.
  EXPECT_EQ(data->Player->GlobalProfitMultiplier, 3.0f);
  EXPECT_EQ(multiplierEvents, 2);
  EXPECT_EQ(balanceEvents, 0);

  wallet->MultiplyGlobalProfitMultiplier(std::numeric_limits<float>::infinity());
  LiveGameData::Set(nullptr);
  wallet->AddGlobalProfitMultiplier(1.0f);
  // The infinite factor and the call without a live state are both refused, each with a warning
  // and no event. The fixture still owns data, so it can be read after the live pointer is
  // cleared.
  EXPECT_EQ(data->Player->GlobalProfitMultiplier, 3.0f);
  EXPECT_EQ(multiplierEvents, 2);
  EXPECT_EQ(warnings().size(), 2u);
}

TEST_F(Wallet, FirstWalletIsTheInstanceAndAnnouncesTheBalanceOnceAtStart) {
  EXPECT_EQ(GameHandler::instance.Get(), wallet);
  auto* second = engine::GameObject::Create("Second")->AddComponent<GameHandler>();
  EXPECT_EQ(GameHandler::instance.Get(), wallet);
  EXPECT_EQ(balanceEvents, 0);
  Frames(3);
  EXPECT_EQ(balanceEvents, 2);  // once per wallet, at its Start
  engine::Destroy(wallet->gameObject());
  engine::Destroy(second->gameObject());
  Frames(1);
  EXPECT_FALSE(GameHandler::instance);
}

TEST_F(Wallet, FrameRateAveragesTheLastTenRealFrameTimes) {
  engine().SetTimeScale(0.5f);  // real time, not game time
  // Frames last 0.01 to 0.12 s. With ten values kept, the first two drop out; halved values would
  // show that scaled time was used.
  for (int i = 1; i <= 12; ++i) engine().Frame(0.01f * static_cast<float>(i));
  std::vector<float> expected;  // the frames 3 to 12
  for (int i = 3; i <= 12; ++i) expected.push_back(0.01f * static_cast<float>(i));
  EXPECT_EQ(wallet->fpsValues, expected);
  float sum = 0;
  for (float f : expected) sum += f;
  // The ten times add up to 0.75 s, an average of 0.075 s or about 13.3 frames a second. Summing
  // floats in the same order keeps the equality exact.
  EXPECT_EQ(GameHandler::AvgFPS, 1.0f / (sum / 10.0f));
}

TEST_F(Wallet, DebugMoneyAndGems) {
  wallet->CurrentBalance = 0;
  wallet->CHEAT_SmallMoney();
  // Thirty minutes of the current profit, about 7919.5 coins, on an emptied balance.
  EXPECT_EQ(wallet->CurrentBalance, 4.3997231947727 * 60 * 30);
  EXPECT_EQ(wallet->CurrentGemBalance, 25);
  wallet->CHEAT_BigMoney();
  // The earlier coins are far below the spacing of doubles at this size, so the sum equals 3.56e30
  // itself.
  EXPECT_EQ(wallet->CurrentBalance, 4.3997231947727 * 60 * 30 + 3.56e30);
  EXPECT_EQ(wallet->CurrentGemBalance, 150);
  wallet->CHEAT_AddGem();
  EXPECT_EQ(wallet->CurrentGemBalance, 200);
  // Both coin cheats are reported as earnings, so they also count towards the player's level.
  EXPECT_EQ(reported, (std::vector<double>{4.3997231947727 * 60 * 30, 3.56e30}));
}

TEST_F(Wallet, DebugLevelUpsNeedAPlayerLevel) {
  wallet->CHEAT_5LevelUps();
  EXPECT_TRUE(Logged("no player level"));
  int levelUps = 0;
  // With a listener attached the request is taken up, and it arrives as five separate signals, one
  // for each level.
  const engine::Connection levels = WalletEvents::OnLevelUpAsked.Connect([&] { ++levelUps; });
  wallet->CHEAT_5LevelUps();
  EXPECT_EQ(levelUps, 5);
}

TEST_F(Wallet, DebugMiniGameButtonsStoreTheHandOffAndLoadTheScene) {
  int built = -1;
  // Each scene only records its index when built, which shows which one a button loaded.
  for (int index = 0; index <= 12; ++index) {
    engine().RegisterScene(index, "scene" + std::to_string(index), [&built, index](engine::Scene&) { built = index; });
  }
  struct {
    void (GameHandler::*cheat)();
    int scene;
    int source;
  } const cases[] = {{&GameHandler::CHEAT_BurgerGame, 10, 3},
                     {&GameHandler::CHEAT_TicketGame, 11, 2},
                     {&GameHandler::CHEAT_ExchangeGame, 12, 1}};
  for (const auto& c : cases) {
    // A wallet of the scene that is being left.
    auto* current = engine::GameObject::Create("GameHandler")->AddComponent<GameHandler>();
    engine::PlayerPrefs::SetInt("TicketStarAmount", 9);
    (current->*c.cheat)();
    // The 9 stored beforehand proves that the button resets the amount, and the default of -1
    // tells a stored 0 from a missing key.
    EXPECT_EQ(engine::PlayerPrefs::GetInt("TicketStarAmount", -1), 0);
    EXPECT_EQ(engine::PlayerPrefs::GetInt("MiniGameSource"), c.source);
    // The preferences are already written when the call returns, but the scene is built during the
    // next frame.
    Frames(1);
    EXPECT_EQ(built, c.scene);
  }
  auto* current = engine::GameObject::Create("GameHandler")->AddComponent<GameHandler>();
  current->CHEAT_FirstCity();
  Frames(1);
  EXPECT_EQ(built, 1);
}

TEST_F(Wallet, DebugResetDeletesTheSaveFilesAndThePreferencesOnly) {
  int bootBuilt = 0;
  engine().RegisterScene(0, "boot", [&](engine::Scene&) { ++bootBuilt; });
  const std::string userData = engine::DataDir::Path() + "/userData";
  ASSERT_TRUE(engine::files::CreateDirectories(userData));
  for (const char* name :
       {"/default_1.5.dat", "/default_1.5.dat.bak", "/default.dat", "/keep.txt", "/default_1.5.dat.unreadable-1"}) {
    // The temporary stream closes at the end of the statement, so each file is complete on disk
    // before the reset.
    std::ofstream(userData + name) << "x";
  }
  engine::PlayerPrefs::SetInt("ActiveQuest", 4);
  int reloads = 0;
  // Checks the order from inside the signal: the save and its backup must be gone before anyone
  // reloads, or the old progress could be read back.
  const engine::Connection reload = WalletEvents::OnReloadAsked.Connect([&] {
    ++reloads;
    EXPECT_FALSE(engine::files::Exists(userData + "/default_1.5.dat"));
    EXPECT_FALSE(engine::files::Exists(userData + "/default_1.5.dat.bak"));
  });

  wallet->CHEAT_ResetData();
  EXPECT_FALSE(engine::files::Exists(userData + "/default_1.5.dat"));
  EXPECT_FALSE(engine::files::Exists(userData + "/default_1.5.dat.bak"));
  EXPECT_FALSE(engine::files::Exists(userData + "/default.dat"));
  EXPECT_TRUE(engine::files::Exists(userData + "/keep.txt"));
  // Deletion goes by exact file name, so a name that merely begins like the save file is kept.
  EXPECT_TRUE(engine::files::Exists(userData + "/default_1.5.dat.unreadable-1"));
  EXPECT_EQ(reloads, 1);
  EXPECT_FALSE(engine::PlayerPrefs::HasKey("ActiveQuest"));
  Frames(1);
  EXPECT_EQ(bootBuilt, 1);

  // Nothing to delete is not a failure.
  auto* again = engine::GameObject::Create("GameHandler")->AddComponent<GameHandler>();
  again->CHEAT_ResetData();
  EXPECT_TRUE(warnings().empty());
}

}  // namespace
