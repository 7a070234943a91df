/*
 * Builds the three quest lines from a default game state and checks their goals, texts and
 * measures against it. The fixture publishes that state through LiveGameData, and the tests then
 * change levels, flags or the active city between two builds or two reads. That separates what a
 * quest fixes when its line is built, such as GoalNumber, from what it reads on demand, such as
 * value() and IsCompleted().
 */
#include "game/progression/quest_data.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "game/core/default_game_data.h"
#include "game/core/live_game_data.h"
#include "game/core/money_format.h"
#include "game/core/new_bus_model.h"
#include "game/core/new_city_model.h"
#include "game/core/new_game_data_model.h"
#include "game/core/new_station_model.h"
#include "game/simulation/bus_manager.h"
#include "support/test_world.h"

namespace {

class QuestTables : public depot::testing::TestWorld {
 protected:
  void SetUp() override {
    TestWorld::SetUp();
    data = DefaultGameData::Create();
    LiveGameData::Set(data.get());
    tables = engine::GameObject::Create("Quests")->AddComponent<QuestData>();
    buses = engine::GameObject::Create("BusManager")->AddComponent<BusManager>();
  }
  void TearDown() override {
    // The world is torn down while the state is still published. The raw pointer is cleared before
    // the shared_ptr member that owns the state is released with the fixture.
    TestWorld::TearDown();
    LiveGameData::Set(nullptr);
  }
  NewCityModel& City() { return *data->Cities[static_cast<size_t>(data->ActiveCityIndex)]; }
  // Sets the derived capacities through their levels.
  void SetCapacities(int32_t station, int32_t bus) {
    NewCityModel& c = City();
    // Taking capacity minus base as the level holds only while one level adds exactly one place.
    c.Station->StationCapacityLevel = station - c.Station->Parameters->StationCapacityBaseVal;
    c.Bus->CapacityLevel = bus - c.Bus->Parameters->CapacityBaseVal;
    // A failed ASSERT here leaves only this helper, not the test that called it.
    ASSERT_EQ(c.Station->StationCapacityCurrentVal(), station);
    ASSERT_EQ(c.Bus->CapacityCurrentVal(), bus);
  }
  // The result points into the given vector, so it is valid only as long as that vector lives.
  static const Quest* ById(const std::vector<Quest>& line, int32_t id) {
    for (const Quest& q : line)
      if (q.Id == id) return &q;
    return nullptr;
  }
  std::shared_ptr<NewGameDataModel> data;
  QuestData* tables = nullptr;
  BusManager* buses = nullptr;
};

TEST_F(QuestTables, LinesHaveTheirLengthsKeysAndRewards) {
  const std::vector<std::vector<Quest>> lines{tables->GetQuests(), tables->GetQuests2(), tables->GetQuests3()};
  const size_t lengths[] = {11, 10, 11};
  for (size_t line = 0; line < 3; ++line) {
    ASSERT_EQ(lines[line].size(), lengths[line]);
    for (size_t k = 0; k < lines[line].size(); ++k) {
      const Quest& q = lines[line][k];
      const std::string stem = "quest_" + std::to_string(line + 1) + "_" + std::to_string(k + 1);
      EXPECT_EQ(q.LangHeaderKey, stem + "_header");
      // rfind with position 0 can match only at the start, so this is a prefix test that lets
      // through endings such as "_case_1".
      EXPECT_EQ(q.LangDescKey.rfind(stem + "_desc", 0), 0u) << q.LangDescKey;
      EXPECT_EQ(q.RewardType, CoinType::Gem);
      EXPECT_FALSE(q.IsActive);
      const bool last = k + 1 == lengths[line];
      // The first and third lines end in a quest that pays nothing, while the last quest of the
      // second line still pays 10.
      EXPECT_EQ(q.RewardAmount, last && line != 1 ? 0 : 10) << stem;
      EXPECT_FALSE(q.Header.empty());
    }
  }
  // Line 1 numbers its quests in steps of three, the others one by one.
  EXPECT_EQ(lines[0][10].Id, 30);
  EXPECT_EQ(lines[2][10].Id, 10);
}

TEST_F(QuestTables, ServedPassengerGoalsAreTenTimesTheLargerCapacityAtBuildTime) {
  SetCapacities(12, 30);
  // The larger of 12 and 30 is 30, which gives a goal of 300.
  const auto line2 = tables->GetQuests2();
  const auto line3 = tables->GetQuests3();
  std::vector<const Quest*> served{ById(line2, 9)};
  for (int32_t id : {1, 3, 5, 7}) served.push_back(ById(line3, id));
  SetCapacities(50, 20);  // later changes leave built goals as they are
  for (const Quest* q : served) {
    ASSERT_NE(q, nullptr);
    EXPECT_EQ(q->GoalNumber, 300);
    EXPECT_EQ(q->Value, "300");
  }
  // A fresh build sees 50 and 20, so the goal is now 10 * 50 = 500.
  EXPECT_EQ(ById(tables->GetQuests2(), 9)->GoalNumber, 500);

  // The measure follows the bus manager's count, and the start action resets it.
  buses->PassengerServedThisSession = 299;
  EXPECT_FALSE(served[0]->IsCompleted());
  buses->PassengerServedThisSession = 300;
  EXPECT_TRUE(served[0]->IsCompleted());
  EXPECT_EQ(served[0]->Progress(), "300/300");
  served[0]->InitialFunc();
  EXPECT_EQ(buses->PassengerServedThisSession, 0);
}

TEST_F(QuestTables, SpeedGoalIsTheSinglePrecisionValue) {
  const Quest q = tables->GetQuests()[1];
  EXPECT_EQ(q.GoalNumber, static_cast<double>(1.12f));
  // The float nearest to 1.12 lies slightly above the double 1.12, so the goal must be compared
  // with a ratio computed in float.
  EXPECT_LT(1.12, q.GoalNumber);  // a ratio computed in double falls short

  // A bus whose speed ratio is the float 1.12 completes it; one step below does not.
  NewBusModel& bus = *City().Bus;
  bus.Parameters->SpeedBaseVal = 1.0f;
  bus.SpeedLevel = 1;
  float growth = 1.12f / 1.2f;
  // The division may round so that the product misses 1.12f. The loop moves growth by one
  // representable float at a time until it fits, and the ASSERT below stops the test if 64 steps
  // are not enough.
  for (int i = 0; i < 64 && growth * 1.2f != 1.12f; ++i)
    growth = std::nextafter(growth, growth * 1.2f < 1.12f ? 2.0f : 0.0f);
  bus.Parameters->SpeedValIncrease = growth;
  ASSERT_EQ(bus.SpeedCurrentVal(), 1.12f);
  EXPECT_TRUE(q.IsCompleted());
  bus.Parameters->SpeedValIncrease = std::nextafter(growth, 0.0f);
  ASSERT_LT(bus.SpeedCurrentVal(), 1.12f);
  EXPECT_FALSE(q.IsCompleted());
}

TEST_F(QuestTables, NeverQuestsShowMinusAThousandAndNeverComplete) {
  // The braced list holds copies, so the quests outlive the temporary vectors they come from.
  for (const Quest& q : {tables->GetQuests().back(), tables->GetQuests3().back()}) {
    EXPECT_EQ(q.value(), -1000);
    EXPECT_EQ(q.Progress(), MoneyFormat::DefaultWithoutIcon(-1000) + "/1");
    EXPECT_FALSE(q.IsCompleted());
    EXPECT_FALSE(q.IsClaimable());
  }
}

TEST_F(QuestTables, NextCityDescriptionSwitchesInTheLastCity) {
  const struct {
    int32_t city;
    const char* suffix;
  } cases[] = {{0, "_desc_case_1"}, {7, "_desc_case_1"}, {8, "_desc_case_2"}};
  for (const auto& c : cases) {
    data->ActiveCityIndex = c.city;
    EXPECT_EQ(tables->GetQuests().back().LangDescKey, std::string("quest_1_11") + c.suffix) << c.city;
    EXPECT_EQ(tables->GetQuests3().back().LangDescKey, std::string("quest_3_11") + c.suffix) << c.city;
  }
}

TEST_F(QuestTables, TicketGoalsAreTheProfitAtTheirLevelWithItsShortText) {
  const NewBusModel& bus = *City().Bus;
  const struct {
    std::vector<Quest> line;
    int32_t id, level;
  } cases[] = {{tables->GetQuests2(), 1, 50}, {tables->GetQuests3(), 4, 90}, {tables->GetQuests3(), 6, 120}};
  for (const auto& c : cases) {
    const Quest* q = ById(c.line, c.id);
    ASSERT_NE(q, nullptr);
    EXPECT_EQ(q->GoalNumber, bus.TicketProfitOnLevel(c.level)) << c.level;
    EXPECT_FALSE(q->Value.empty());
  }
}

TEST_F(QuestTables, BuildingQuestsFollowTheUnlockFlag) {
  // The quest is built while the tank is locked and still becomes claimable later, because its
  // measure reads the flag on each call.
  const Quest q = tables->GetQuests()[2];  // first gas tank
  EXPECT_EQ(q.value(), 0);
  City().GasTank1->IsUnlocked = true;
  EXPECT_TRUE(q.IsClaimable());
}

TEST_F(QuestTables, WithoutAGameStateEveryMeasureReadsZero) {
  // The state is removed before the lines are built, so building them must work without it too.
  LiveGameData::Set(nullptr);
  for (const auto& line : {tables->GetQuests(), tables->GetQuests2(), tables->GetQuests3()})
    for (const Quest& q : line)
      if (q.value() != Quest::kNever) {
        EXPECT_EQ(q.value(), 0) << q.LangHeaderKey;
      }
}

}  // namespace
