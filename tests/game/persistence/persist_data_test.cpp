// The persistence service: periodic saves, offline time, unusable files.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/data_dir.h"
#include "engine/prefs.h"
#include "game/core/default_game_data.h"
#include "game/core/game_handler.h"
#include "game/persistence/persist_data.h"
#include "game/persistence/save_dictionary.h"
#include "game/persistence/save_record_codec.h"
#include "game/ui/game_ui.h"
#include "persistence_test_support.h"
#include "support/test_world.h"

namespace {

namespace fs = std::filesystem;

// Runs the service against real files under the test's data directory. Loading happens inside
// StartCity, so a test that needs a particular save must write it before that call; afterwards the
// loaded state can be read at once.
class PersistDataTest : public depot::testing::TestWorld {
 protected:
  std::string SavePath() const { return dataDir() + "/userData/default_1.5.dat"; }

  // A city scene's first objects, in their start order.
  PersistData* StartCity() {
    // The wallet and the UI are created before PersistData, because the tests read the balance and
    // the dialog straight after this returns, without stepping a frame in between.
    engine::GameObject::Create("GameManager")->AddComponent<GameHandler>();
    engine::GameObject::Create("GameUI")->AddComponent<GameUI>();
    return engine::GameObject::Create("PersistData")->AddComponent<PersistData>();
  }
  // The amount the welcome-back dialog offers, or -1 when it did not open.
  static double Offered() {
    GameUI* ui = GameUI::instance.Get();
    // The state is tested before the amount, so a figure held by a dialog that is not open never
    // counts as an offer.
    return ui && ui->CurrentState == GameUI::State::WelcomeBackPanel ? ui->offlineReward : -1;
  }

  // A save written `secondsAgo` before now, from a state the test shaped.
  void WriteSave(NewGameDataModel& data, double secondsAgo) {
    persistence_test::WriteSaveAgo(SavePath(), data, secondsAgo);
  }
};

TEST_F(PersistDataTest, SavesEveryEightSecondsFromTheSceneStart) {
  PersistData* p = StartCity();
  EXPECT_EQ(PersistData::instance.Get(), p);
  // 7.9 s stops just short of the period, and the further 0.2 s reaches 8.1 s and crosses it.
  // WaitForSaves precedes each look at the disk, since a missing file could otherwise just mean a
  // write that had not finished.
  Seconds(7.9);
  ASSERT_TRUE(PersistData::WaitForSaves());
  EXPECT_FALSE(fs::exists(SavePath()));
  Seconds(0.2);
  ASSERT_TRUE(PersistData::WaitForSaves());
  ASSERT_TRUE(fs::exists(SavePath()));
  auto first = fs::last_write_time(SavePath());
  auto record = SaveRecordCodec::ReadFile(SavePath());
  ASSERT_TRUE(record);
  // 13 global pairs and 19 for each of the nine cities: 13 + 9 * 19 = 184.
  EXPECT_EQ(record->dic.size(), 184u);
  Seconds(8.0);
  ASSERT_TRUE(PersistData::WaitForSaves());
  EXPECT_GE(fs::last_write_time(SavePath()), first);
}

TEST_F(PersistDataTest, ASecondServiceDestroysItself) {
  PersistData* first = StartCity();
  engine::GameObject* second = engine::GameObject::Create("PersistData2");
  second->AddComponent<PersistData>();
  // The frame lets the destruction take effect. The lookup also sees inactive objects, so a
  // duplicate that was merely switched off would still fail the test.
  Frames(1);
  EXPECT_EQ(PersistData::instance.Get(), first);
  EXPECT_EQ(engine::GameObject::FindIncludingInactive("PersistData2"), nullptr);
}

struct OfflineCase {
  const char* name;
  double away;
  int gasTanks;
  bool expectDialog;
  double creditedSeconds;  // the absence the payout is for
};

// GoogleTest finds this overload by its name and prints the case name in failures, instead of
// dumping the struct's bytes.
void PrintTo(const OfflineCase& c, std::ostream* os) { *os << c.name; }

class OfflineTest : public PersistDataTest, public ::testing::WithParamInterface<OfflineCase> {};

TEST_P(OfflineTest, AwayTimeIsCappedByGasTanksAndPaidOrOffered) {
  const OfflineCase c = GetParam();
  auto data = DefaultGameData::Create();
  data->CurrentBalance = 1000;
  auto& city = *data->Cities[0];
  // No tank caps the paid absence at 14400 s, the first raises the cap to 28800 s and the second
  // to 43200 s.
  city.GasTank1->IsUnlocked = c.gasTanks >= 1;
  city.GasTank2->IsUnlocked = c.gasTanks >= 2;
  WriteSave(*data, c.away);
  // A non-zero cooldown is planted so that its reset to 0 can be seen after the long absences.
  engine::PlayerPrefs::SetFloat("TimeTravelCooldown", 300);
  StartCity();
  const double offered = Offered();
  GameHandler* wallet = GameHandler::instance.Get();
  // The rate is read after loading, so it belongs to the loaded city. Widening 0.02f keeps the
  // float's own rounding in the expectation. For 100 credited seconds this comes to two seconds of
  // profit.
  const double expected = wallet->ProfitPerSecond() * c.creditedSeconds * static_cast<double>(0.02f);
  // With a zero rate the amounts and the tolerances would all be zero, and the checks below would
  // prove nothing.
  ASSERT_GT(expected, 0);
  if (c.expectDialog) {
    // Half a percent leaves room for the real time between writing the save and loading it: 0.4 s
    // in the 80 s case.
    EXPECT_NEAR(offered, expected, expected * 5e-3);
    // An offer is not yet a payment, so the balance keeps its saved 1000 while the dialog is open.
    EXPECT_DOUBLE_EQ(wallet->CurrentBalance, 1000);
  } else {
    EXPECT_EQ(offered, -1);
    EXPECT_NEAR(wallet->CurrentBalance, 1000 + expected, expected * 5e-3);
  }
  if (c.away > 600) {
    // The fallback of -1 tells a stored zero from a key that is absent.
    EXPECT_EQ(engine::PlayerPrefs::GetFloat("TimeTravelCooldown", -1), 0.0f);
  }
  if (c.away > 86400 || c.away > 600) {
    // The VIP timer resets only after a whole day away.
    EXPECT_EQ(engine::PlayerPrefs::GetFloat("Subs1Timer", -1) == 0.0f, c.away > 86400);
  }
}

// 80 s and 100 s lie on either side of the point where the dialog replaces direct payment. Two
// days away still earns the two-tank cap of 43200 s, and is the one case longer than 86400 s.
INSTANTIATE_TEST_SUITE_P(Absences, OfflineTest,
                         ::testing::Values(OfflineCase{"HundredSecondsOffered", 100, 0, true, 100},
                                           OfflineCase{"EightySecondsPaid", 80, 0, false, 80},
                                           OfflineCase{"TwentyHoursNoTank", 72000, 0, true, 14400},
                                           OfflineCase{"TwentyHoursOneTank", 72000, 1, true, 28800},
                                           OfflineCase{"TwentyHoursTwoTanks", 72000, 2, true, 43200},
                                           OfflineCase{"TwoDaysTwoTanks", 172800, 2, true, 43200}),
                         [](const auto& p) { return std::string(p.param.name); });

TEST_F(PersistDataTest, ARunningProfitBoostPaysItsOverlapTwice) {
  auto data = DefaultGameData::Create();
  data->Boosts->ProfitBoostDuration = 3600;
  data->Boosts->FreeRewardTimer = 100;
  WriteSave(*data, 600);
  PersistData* p = StartCity();
  const double offered = Offered();
  // 3600 s of boost less 600 s away leaves 3000; the tolerance covers the time the test itself
  // takes.
  EXPECT_NEAR(p->GameData->Boosts->ProfitBoostDuration, 3000, 0.1);
  // 100 s of free-reward time left and 600 s away: it starts over full.
  EXPECT_EQ(p->GameData->Boosts->FreeRewardTimer, PersistData::FREE_REWARD_RESET_TIME);
  const double pps = GameHandler::instance->ProfitPerSecond();  // with the doubled ticket
  // The boost outlasts the absence, so all 600 s count twice: 1200 s, or 24 seconds of profit
  // after the 0.02 factor.
  EXPECT_NEAR(offered, pps * 1200 * static_cast<double>(0.02f), offered * 5e-3);
}

TEST_F(PersistDataTest, AClockThatMovedBackCountsAsNoTimeAway) {
  auto data = DefaultGameData::Create();
  data->CurrentBalance = 50;
  data->Boosts->ProfitBoostDuration = 100;
  // A negative age stamps the save one hour ahead of the clock. Were the difference used as it is,
  // the boost would grow from 100 to 3700 s.
  WriteSave(*data, -3600);
  PersistData* p = StartCity();
  EXPECT_EQ(p->GameData->Boosts->ProfitBoostDuration, 100.0f);
  EXPECT_DOUBLE_EQ(GameHandler::instance->CurrentBalance, 50);
}

// A legacy save carries no station factors; converted, its city still earns
// while the player was away, as the same city from a save does.
TEST_F(PersistDataTest, ALegacySavesTimeAwayEarnsOnItsFirstLoad) {
  engine::files::CreateDirectories(dataDir() + "/userData");
  const std::vector<uint8_t> legacy = persistence_test::DataFile("peer_legacy_2cities.dat");
  // DataFile reports a failed read but still returns, with an empty vector, so the test has to
  // stop here itself.
  ASSERT_FALSE(legacy.empty());
  {
    // The inner block closes the stream, which flushes the file before StartCity reads it.
    std::ofstream out(dataDir() + "/userData/default.dat", std::ios::binary);
    out.write(reinterpret_cast<const char*>(legacy.data()), static_cast<std::streamsize>(legacy.size()));
  }
  StartCity();
  // Checking the rate first separates a city that earns nothing from a dialog that failed to open.
  EXPECT_GT(GameHandler::instance->ProfitPerSecond(), 0);
  EXPECT_GT(Offered(), 0) << "the welcome-back dialog offers the earnings of the time away";
}

TEST_F(PersistDataTest, TwoLoadsInARowGiveTheSameState) {
  auto data = DefaultGameData::Create();
  data->Cities[0]->Bus->TicketLevel = 7;
  data->Player->CurrentProgress = 0.35f;
  WriteSave(*data, 0);
  PersistData* p = StartCity();
  // Both snapshots pass the same gem count, so any difference between them comes from the model.
  auto first = SaveDictionary::WriteDataToDictionary(*p->GameData, 0);
  p->Load();
  auto second = SaveDictionary::WriteDataToDictionary(*p->GameData, 0);
  EXPECT_EQ(first, second);
  // Equal snapshots alone could both be wrong; this shows that the saved level survived the second
  // load.
  EXPECT_EQ(p->GameData->Cities[0]->Bus->TicketLevel, 7);
}

TEST_F(PersistDataTest, AnUnusableSaveIsKeptAsideAndTheBackupLoads) {
  auto data = DefaultGameData::Create();
  data->Cities[0]->Bus->TicketLevel = 4;
  WriteSave(*data, 0);
  data->Cities[0]->Bus->TicketLevel = 9;
  WriteSave(*data, 0);  // the level-4 save becomes the backup
  std::string original;
  ASSERT_TRUE(engine::files::ReadAll(SavePath(), original));
  // Half the bytes leave a regular file that can be read but not decoded, which is what sends the
  // load to the backup.
  original.resize(original.size() / 2);
  { std::ofstream(SavePath(), std::ios::binary | std::ios::trunc) << original; }

  PersistData* p = StartCity();
  // Level 4 comes from the backup; 9 would mean the damaged file had been used.
  EXPECT_EQ(p->GameData->Cities[0]->Bus->TicketLevel, 4);
  std::string kept;
  ASSERT_TRUE(engine::files::ReadAll(SavePath() + ".unreadable-1", kept));
  EXPECT_EQ(kept, original);
  EXPECT_TRUE(Logged("not usable"));
}

TEST_F(PersistDataTest, WithNoUsableFileTheGameStartsFresh) {
  engine::files::CreateDirectories(dataDir() + "/userData");
  { std::ofstream(SavePath(), std::ios::binary) << "not a save"; }
  PersistData* p = StartCity();
  // Nine cities is the full default catalogue, reached here with neither a usable save nor a
  // backup.
  EXPECT_EQ(p->GameData->Cities.size(), 9u);
  EXPECT_DOUBLE_EQ(GameHandler::instance->CurrentBalance, p->GameData->CurrentBalance);
  EXPECT_TRUE(fs::exists(SavePath() + ".unreadable-1"));
}

TEST_F(PersistDataTest, AnOutOfRangeActiveCityIsRepairedOnSave) {
  PersistData* p = StartCity();
  // Valid indices run from 0 to 8, and the save is expected to store 0 in place of 42.
  p->GameData->ActiveCityIndex = 42;
  ASSERT_TRUE(p->Save());
  auto record = SaveRecordCodec::ReadFile(SavePath());
  ASSERT_TRUE(record);
  EXPECT_EQ(*record->Find("ActiveCity"), 0.0);
}

}  // namespace
