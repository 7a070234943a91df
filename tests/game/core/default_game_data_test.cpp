/*
 * Pins down the state a new game begins with. Most tests build it with DefaultGameData::Create and
 * read the returned tree: root values, player, boosts and settings, then the nine cities, whose
 * position in the list equals their Id and their row in the table here. Tuning values are compared
 * for exact equality, so a change in the last digit shows up. Other tests alter one state to show
 * that its siblings stay untouched, and swap the translator, which stays in force for later calls
 * until it is cleared. The last test builds the bare root model instead, without Create.
 */
#include "game/core/default_game_data.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "game/core/new_game_data_model.h"

namespace {

TEST(DefaultGameData, FreshStateStartsInRioWithFiveHundredCoinsAndEverythingAtLevelOne) {
  const auto data = DefaultGameData::Create();
  EXPECT_EQ(data->WorldName, "Default_1.5");
  EXPECT_EQ(data->ActiveCityIndex, 0);
  EXPECT_EQ(data->CurrentBalance, 500.0);
  EXPECT_EQ(data->CurrentGemBalance, 0);
  EXPECT_EQ(data->TimeStamp.Kind, DateTime::KindLocal);
  // The stamp is taken inside Create and compared with a later clock read, so a few seconds of
  // slack keep a slow run from failing.
  EXPECT_NEAR(DateTime::SecondsBetween(data->TimeStamp, DateTime::Now()), 0.0, 5.0);

  EXPECT_EQ(data->Boosts->ProfitBoostDuration, 0.0f);
  EXPECT_EQ(data->Boosts->SpeedBoostDuration, 0.0f);
  EXPECT_EQ(data->Boosts->FreeRewardTimer, 14400.0f);
  EXPECT_EQ(data->Boosts->FreeRewardProgress, 0);
  EXPECT_TRUE(data->GameSettings->Music && data->GameSettings->SoundFx && data->GameSettings->Notifications &&
              data->GameSettings->HapticFeedBack);

  const PlayerModel& player = *data->Player;
  EXPECT_FALSE(player.IsTutorialCompleted);
  EXPECT_EQ(player.Level, 1);
  EXPECT_EQ(player.CurrentProgress, 0.0f);
  EXPECT_EQ(player.CurrentLevelTarget, 200.0);
  EXPECT_EQ(player.GlobalProfitMultiplier, 1.0f);
  EXPECT_EQ(player.GlobalSpeedMultiplier, 1.0f);
  EXPECT_EQ(player.BaseLevelReward, 200.0);
  EXPECT_EQ(player.LevelRewardMultiplier, 2.2f);

  ASSERT_EQ(data->Cities.size(), 9u);
  for (size_t i = 0; i < data->Cities.size(); ++i) {
    const NewCityModel& city = *data->Cities[i];
    SCOPED_TRACE(city.Key);
    EXPECT_EQ(city.Id, static_cast<int>(i));
    // Only city 0 starts open, which agrees with its unlock cost of 0 in the table below.
    EXPECT_EQ(city.IsUnlocked, i == 0);
    EXPECT_EQ(city.Bus->TicketLevel, 1);
    EXPECT_EQ(city.Bus->SpeedLevel, 1);
    EXPECT_EQ(city.Bus->CapacityLevel, 1);
    EXPECT_EQ(city.Bus->ProfitMultiplier, 1.0f);
    EXPECT_EQ(city.Station->StationBuildingType, 1);
    EXPECT_EQ(city.Station->StationCapacityLevel, 1);
    EXPECT_EQ(city.Station->QueueCapacityLevel, 1);
    EXPECT_EQ(city.People->DensityLevel, 1);
    EXPECT_EQ(city.People->SpeedLevel, 1);
    EXPECT_EQ(city.People->DensityMultiplier, 1.0f);
    // The first station building grants no factor: the state is whole
    // before any scene looks at it.
    EXPECT_EQ(city.Bus->TicketMultiplier, 1.0f);
    EXPECT_EQ(city.Bus->SpeedCurrentMultiplier, 1.0f);
    EXPECT_EQ(city.People->AttractionMultiplier, 1.0f);
    EXPECT_EQ(city.Station->CapacityMultiplier2, 1.0f);
    // The list holds addresses of the members, so no ownership is copied; that is why each
    // building is dereferenced twice in the loop.
    for (const auto* building : {&city.GasTank1, &city.GasTank2, &city.Bank, &city.FoodStall, &city.Billboard,
                                 &city.Trees, &city.Decorations}) {
      EXPECT_FALSE((*building)->IsUnlocked) << (*building)->Name;
    }
  }
}

// Holds the values that differ from city to city. The tuning that is expected to be common is
// checked in SharedTuningAndBuildingNames.
struct CityRowCase {
  const char* key;
  double unlockCost;
  double ticketBaseProfit;
  double ticketCostIncrease;
  double foodStallCost;
  double decorationsCost;
  double firstStationStep;
  double lastStationStep;
};

// Rows must stay in the order of the city Ids, because the test pairs row i with Cities[i] and
// also derives the expected cost growth from i.
const CityRowCase kCityRows[] = {
    {"city_rio", 0, 8.928, 1.1699999570846558, 1099999.975413084, 7.53e11, 6.29e5, 3.37e10},
    {"city_london", 1e10, 26.78571429, 1.1710000038146973, 32999999.26239252, 2.26e13, 1.89e7, 1.82e13},
    {"city_tokyo", 2.5e14, 80.35714286, 1.1720000505447388, 989999977.8717756, 6.78e14, 5.66e8, 5.46e14},
    {"city_washington", 1e18, 723.2142857, 1.1729999780654907, 29699999336.153267, 2.03e16, 1.7e10, 1.64e16},
    {"city_kiev", 5e19, 2169.642857, 1.1740000247955322, 890999980084.598, 6.1e17, 5.09e11, 4.92e17},
    {"city_athens", 7.5e21, 6508.928571, 1.1749999523162842, 26699999403208.496, 1.83e19, 1.53e13, 1.47e19},
    {"city_pisa", 5e23, 19526.78571, 1.1759999990463257, 801999982073903.1, 5.49e20, 4.58e14, 4.42e20},
    {"city_paris", 5e25, 58580.35714, 1.1770000457763672, 24099999461323024.0, 1.65e22, 1.37e16, 1.33e22},
    {"city_beijing", 2e27, 175741.0714, 1.1779999732971191, 7.219999838620424e17, 4.94e23, 4.12e17, 3.98e23},
};

TEST(DefaultGameData, EachCityCarriesItsRowOfTheCatalogue) {
  const auto data = DefaultGameData::Create();
  for (size_t i = 0; i < std::size(kCityRows); ++i) {
    const CityRowCase& row = kCityRows[i];
    const NewCityModel& city = *data->Cities[i];
    SCOPED_TRACE(row.key);
    EXPECT_EQ(city.Key, row.key);
    EXPECT_EQ(city.UnlockCost, row.unlockCost);
    EXPECT_EQ(city.Bus->Parameters->TicketBaseProfit, row.ticketBaseProfit);
    EXPECT_EQ(city.Bus->Parameters->TicketCostIncrease, row.ticketCostIncrease);
    EXPECT_EQ(city.FoodStall->Cost, row.foodStallCost);
    EXPECT_EQ(city.Decorations->Cost, row.decorationsCost);
    // Only the two ends of the cost list are compared, so the table needs no full list of steps
    // for each city.
    EXPECT_EQ(city.Station->StationBuildingTypeCosts.front(), row.firstStationStep);
    EXPECT_EQ(city.Station->StationBuildingTypeCosts.back(), row.lastStationStep);
    // The cost growth is the single-precision 1.17 + 0.001 × Id, widened.
    EXPECT_EQ(row.ticketCostIncrease, static_cast<double>(static_cast<float>(1.17 + 0.001 * static_cast<double>(i))));
  }
}

TEST(DefaultGameData, SharedTuningAndBuildingNames) {
  const auto data = DefaultGameData::Create();
  // City 4 is the sample here. Its costs belong to that row of the catalogue, while the parameters
  // further down do not depend on the city's row.
  const NewCityModel& city = *data->Cities[4];
  EXPECT_EQ(city.GasTank1->Name, "GasTank1");
  EXPECT_EQ(city.GasTank2->Name, "GasTank2");
  EXPECT_EQ(city.Bank->Name, "Bank");
  EXPECT_EQ(city.FoodStall->Name, "Burgers");
  EXPECT_EQ(city.Billboard->Name, "Billboard");
  EXPECT_EQ(city.Trees->Name, "Trees");
  EXPECT_EQ(city.Decorations->Name, "Decorations");
  EXPECT_EQ(city.GasTank1->Cost, 2.9e12);
  EXPECT_EQ(city.Bank->Cost, 5.95e11);

  const BusParameters& bus = *city.Bus->Parameters;
  EXPECT_EQ(bus.TicketBaseCost, 17.24138);
  EXPECT_EQ(bus.TicketProfitIncrease, 1.12);
  EXPECT_EQ(bus.SpeedBaseCost, 150.0);
  // The f suffix matters: 4.9505 has no exact binary form, so the float field would not equal the
  // double literal.
  EXPECT_EQ(bus.SpeedBaseVal, 4.9505f);
  EXPECT_EQ(bus.SpeedCostIncrease, 1.25);
  EXPECT_EQ(bus.SpeedValIncrease, 1.01);
  EXPECT_EQ(bus.CapacityBaseCost, 100.0);
  EXPECT_EQ(bus.CapacityBaseVal, 4);
  EXPECT_EQ(bus.CapacityCostIncrease, 1.35);

  const StationParameters& station = *city.Station->Parameters;
  EXPECT_EQ(station.StationCapacityBaseVal, 4);
  EXPECT_EQ(station.StationCapacityBaseCost, 100.0);
  EXPECT_EQ(station.StationCapacityCostIncrease, 1.35);
  EXPECT_EQ(station.QueueCapacityBaseVal, 4);
  EXPECT_EQ(station.QueueCapacityBaseCost, 16.0);
  EXPECT_EQ(station.QueueCapacityCostIncrease, 1.75);

  const PeopleParameters& people = *city.People->Parameters;
  EXPECT_EQ(people.DensityBaseVal, 25.0f);
  EXPECT_EQ(people.DensityBaseCost, 100.0);
  EXPECT_EQ(people.DensityCostIncrease, 1.2);
  EXPECT_EQ(people.DensityValIncrease, 1.02);
  EXPECT_EQ(people.SpeedBaseVal, 2.33f);
  EXPECT_EQ(people.SpeedBaseCost, 18.0);
  EXPECT_EQ(people.SpeedCostIncrease, 2.5);
  EXPECT_EQ(people.SpeedValIncrease, 1.03);
}

TEST(DefaultGameData, EveryCallBuildsAnIndependentState) {
  const auto first = DefaultGameData::Create();
  const auto second = DefaultGameData::Create();
  ASSERT_NE(first, second);
  first->Cities[0]->Bus->TicketLevel = 40;
  // Writing through the nested Parameters record catches a copy that is only shallow, where two
  // states would share one set of tuning values.
  first->Cities[0]->Bus->Parameters->TicketBaseCost = 1;
  first->Boosts->FreeRewardTimer = 3;
  EXPECT_EQ(second->Cities[0]->Bus->TicketLevel, 1);
  EXPECT_EQ(second->Cities[0]->Bus->Parameters->TicketBaseCost, 17.24138);
  EXPECT_EQ(second->Boosts->FreeRewardTimer, 14400.0f);
  // A third state, built after the changes, shows that Create does not hand out a stored template
  // that the writes above could have altered.
  EXPECT_EQ(DefaultGameData::Create()->Cities[0]->Bus->TicketLevel, 1);
}

TEST(DefaultGameData, CityNamesAreTranslatedKeys) {
  EXPECT_EQ(DefaultGameData::Create()->Cities[1]->Name, "city_london");

  DefaultGameData::SetTranslator([](const std::string& key) { return "T(" + key + ")"; });
  EXPECT_EQ(DefaultGameData::Create()->Cities[1]->Name, "T(city_london)");
  // The translator is kept outside the returned state, so it has to be cleared here or the names
  // in later tests would come out wrapped in "T(...)".
  DefaultGameData::SetTranslator(nullptr);
  EXPECT_EQ(DefaultGameData::Create()->Cities[2]->Name, "city_tokyo");

  // A translator passed to Create applies to that call. Dropping five characters turns
  // "city_beijing" into "beijing" for the name, while the key stays as it was.
  const auto upper = DefaultGameData::Create([](const std::string& key) { return key.substr(5); });
  EXPECT_EQ(upper->Cities[8]->Name, "beijing");
  EXPECT_EQ(upper->Cities[8]->Key, "city_beijing");
}

TEST(NewGameDataModel, NewRootHoldsEmptyRecordsAndNoCities) {
  const NewGameDataModel root;
  EXPECT_TRUE(root.Cities.empty());
  // ASSERT stops the test at a null record; with EXPECT the reads further down would dereference
  // it.
  ASSERT_NE(root.Player, nullptr);
  ASSERT_NE(root.GameSettings, nullptr);
  ASSERT_NE(root.Boosts, nullptr);
  // Level is 0 here but 1 in a default state, so the starting values come from Create and not from
  // the model's own initial values.
  EXPECT_EQ(root.Player->Level, 0);
  EXPECT_FALSE(root.GameSettings->Music);
  EXPECT_EQ(root.CurrentBalance, 0.0);
  EXPECT_EQ(root.TimeStamp.Ticks, 0);
}

}  // namespace
