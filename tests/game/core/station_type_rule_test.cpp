// The station building type's factors as a rule of the state, and the
// loaders that leave a state following it.
#include "game/core/station_type_rule.h"

#include <gtest/gtest.h>

#include "game/core/default_game_data.h"
#include "game/core/new_game_data_model.h"
#include "game/persistence/legacy_conversion.h"
#include "game/persistence/legacy_game_data_model.h"
#include "game/persistence/save_dictionary.h"

namespace {

struct TypeCase {
  int32_t type;
  float tickets;
  float capacity;
};
const TypeCase kTypes[] = {
    {0, 1.0f, 1.0f},  // a type below the first counts as the first
    {1, 1.0f, 1.0f}, {2, 1.05f, 1.0f}, {3, 1.05f, 1.05f}, {4, 1.15f, 1.05f}, {5, 1.15f, 1.15f}, {6, 1.15f, 1.15f},
};

TEST(StationTypeRule, EachTypeGrantsItsFactorsWhateverTheCityHeldBefore) {
  for (const TypeCase& c : kTypes) {
    SCOPED_TRACE(c.type);
    for (const float before : {0.0f, 1.3f}) {
      NewCityModel city;
      city.Station->StationBuildingType = c.type;
      city.Bus->TicketMultiplier = city.Station->CapacityMultiplier2 = before;
      city.Bus->SpeedCurrentMultiplier = city.People->AttractionMultiplier = before;
      StationTypeRule::Apply(city);
      EXPECT_EQ(city.Bus->TicketMultiplier, c.tickets);
      EXPECT_EQ(city.Station->CapacityMultiplier2, c.capacity);
      // The unused factors are never 0, and at the first type always 1.
      const float unused = c.type <= 1 || before == 0 ? 1.0f : before;
      EXPECT_EQ(city.Bus->SpeedCurrentMultiplier, unused);
      EXPECT_EQ(city.People->AttractionMultiplier, unused);
    }
  }
}

// Without any scene: a save whose multipliers were written as 0 (as a new
// game used to save the cities not yet played) and a legacy save, which has
// none, both load with the factors of their station types, so tickets pay.
TEST(StationTypeRule, LoadedCitiesCarryTheirTypesFactors) {
  auto data = DefaultGameData::Create();
  data->Cities[1]->Station->StationBuildingType = 4;
  SaveDictionary::Pairs dic = SaveDictionary::WriteDataToDictionary(*data, 0);
  for (auto& [key, value] : dic)
    if (key.starts_with("StationMultiplier")) value = 0;
  auto loaded = SaveDictionary::ReadDataFromDictionary(dic);
  ASSERT_TRUE(loaded.ok());

  legacy::GameDataModel old;
  old.Cities.resize(2);
  old.Cities[1].Station.StationBuildingType = 4;
  auto converted = LegacyConversion::ConvertOldVersionDataToNew(old);
  ASSERT_TRUE(converted.ok());

  for (const NewGameDataModel* state : {loaded->GameData.get(), converted.value().get()}) {
    EXPECT_EQ(state->Cities[0]->Bus->TicketMultiplier, 1.0f);
    EXPECT_EQ(state->Cities[1]->Bus->TicketMultiplier, 1.15f);
    EXPECT_EQ(state->Cities[1]->Station->CapacityMultiplier2, 1.05f);
    EXPECT_GT(state->Cities[1]->Bus->TicketCurrentProfit(), 0);
  }
}

}  // namespace
