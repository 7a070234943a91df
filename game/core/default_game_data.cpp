/*
 * Builds a complete new-game state from a constant table with one row per city, plus tuning values
 * that the cities share. Create fills the wallet, boosts, settings and player first, then turns
 * the rows into cities in table order, leaving each city's station, buildings, bus and people to
 * the Fill helpers. The helpers write through sub-records that must already exist when a model is
 * constructed. The installed translator is the only state kept between calls.
 */
#include "game/core/default_game_data.h"

#include <array>
#include <utility>

#include "game/core/city_buildings.h"
#include "game/core/new_game_data_model.h"
#include "game/core/station_type_rule.h"

namespace {

// What differs from one city to the next; everything else is shared.
struct CityRow {
  const char* key;
  double unlockCost;
  double ticketBaseProfit;
  double ticketCostIncrease;                             // single-precision 1.17 ... 1.178, widened
  std::array<double, kCityBuildingCount> buildingCosts;  // in the order of kCityBuildings
  std::array<double, 5> stationTypeCosts;
};

// The food-stall prices carry all their digits: they were derived from a
// single-precision factor and are kept exactly as the economy was tuned.
constexpr std::array<CityRow, 9> kCities{{
    {"city_rio",
     0,
     8.928,
     1.1699999570846558,
     {3.58e6, 2.5e8, 7.35e5, 1099999.975413084, 9.85e8, 8.18e10, 7.53e11},
     {6.29e5, 5.29e6, 4.6e7, 3.7e9, 3.37e10}},
    {"city_london",
     1e10,
     26.78571429,
     1.1710000038146973,
     {1.072e8, 7.52e9, 2.2e7, 32999999.26239252, 2.96e10, 2.45e12, 2.26e13},
     {1.89e7, 1.59e9, 1.38e10, 1.33e12, 1.82e13}},
    {"city_tokyo",
     2.5e14,
     80.35714286,
     1.1720000505447388,
     {3.22e9, 2.26e11, 6.6e8, 989999977.8717756, 8.87e11, 7.36e13, 6.78e14},
     {5.66e8, 4.76e10, 4.14e11, 3.99e13, 5.46e14}},
    {"city_washington",
     1e18,
     723.2142857,
     1.1729999780654907,
     {9.66e10, 6.76e12, 1.98e10, 29699999336.153267, 2.66e13, 2.21e15, 2.03e16},
     {1.7e10, 1.43e12, 1.24e13, 1.2e15, 1.64e16}},
    {"city_kiev",
     5e19,
     2169.642857,
     1.1740000247955322,
     {2.9e12, 2.02e14, 5.95e11, 890999980084.598, 7.98e14, 6.63e16, 6.1e17},
     {5.09e11, 4.29e13, 3.73e14, 3.59e16, 4.92e17}},
    {"city_athens",
     7.5e21,
     6508.928571,
     1.1749999523162842,
     {8.68e13, 6.08e15, 1.78e13, 26699999403208.496, 2.39e16, 1.99e18, 1.83e19},
     {1.53e13, 1.29e15, 1.12e16, 1.08e18, 1.47e19}},
    {"city_pisa",
     5e23,
     19526.78571,
     1.1759999990463257,
     {2.6e15, 1.826e17, 5.35e14, 801999982073903.1, 7.18e17, 5.96e19, 5.49e20},
     {4.58e14, 3.86e16, 3.35e17, 3.23e19, 4.42e20}},
    {"city_paris",
     5e25,
     58580.35714,
     1.1770000457763672,
     {7.82e16, 5.48e18, 1.605e16, 24099999461323024.0, 2.15e19, 1.79e21, 1.65e22},
     {1.37e16, 1.16e18, 1.01e19, 9.7e20, 1.33e22}},
    {"city_beijing",
     2e27,
     175741.0714,
     1.1779999732971191,
     {2.34e18, 1.644e20, 4.81e17, 7.219999838620424e17, 6.46e20, 5.37e22, 4.94e23},
     {4.12e17, 3.47e19, 3.02e20, 2.91e22, 3.98e23}},
}};

// A function-local static is constructed on first use, so a translator can be installed at any
// point of startup. Until then it is empty and cities carry their keys as names.
DefaultGameData::Translator& InstalledTranslator() {
  static DefaultGameData::Translator translator;
  return translator;
}

void FillStation(NewStationModel& station, const CityRow& row) {
  station.StationBuildingType = 1;
  station.StationBuildingTypeCosts = row.stationTypeCosts;
  station.CurrentPeopleCountInStation = 0;
  station.CurrentPeopleWaitingInLine = 0;
  station.StationCapacityLevel = 1;
  station.QueueCapacityLevel = 1;
  // CapacityMultiplier2 comes from the station type's rule.
  StationParameters& p = *station.Parameters;
  p.StationCapacityBaseVal = 4;
  p.StationCapacityBaseCost = 100;
  p.StationCapacityCostIncrease = 1.35;
  p.QueueCapacityBaseVal = 4;
  p.QueueCapacityBaseCost = 16;
  p.QueueCapacityCostIncrease = 1.75;
}

void FillBuilding(BuildingModel& building, const char* name, double cost) {
  building.Name = name;
  building.Cost = cost;
  building.IsUnlocked = false;
}

// The building table and the row's costs are matched by index alone. For i = 3 the member pointer
// selects FoodStall, which gets the name "Burgers" and, in the first city, a cost of
// 1099999.975413084. Reordering one list without the other would compile and give buildings each
// other's prices.
void FillBuildings(NewCityModel& city, const CityRow& row) {
  for (size_t i = 0; i < kCityBuildingCount; ++i)
    FillBuilding(*(city.*kCityBuildings[i].model), kCityBuildings[i].catalogueName, row.buildingCosts[i]);
}

void FillBus(NewBusModel& bus, const CityRow& row) {
  bus.ProfitMultiplier = 1.0f;
  bus.TicketLevel = 1;
  bus.SpeedLevel = 1;
  bus.CapacityLevel = 1;
  // TicketMultiplier and SpeedCurrentMultiplier come from the station
  // type's rule.
  BusParameters& p = *bus.Parameters;
  p.TicketBaseCost = 17.24138;
  // Base ticket profit and ticket cost growth are the two bus values that vary by city; the other
  // constants here are shared.
  p.TicketBaseProfit = row.ticketBaseProfit;
  p.TicketCostIncrease = row.ticketCostIncrease;
  p.TicketProfitIncrease = 1.12;
  p.SpeedBaseCost = 150;
  p.SpeedBaseVal = 4.9505f;
  p.SpeedCostIncrease = 1.25;
  p.SpeedValIncrease = 1.01;
  p.CapacityBaseCost = 100;
  p.CapacityBaseVal = 4;
  p.CapacityCostIncrease = 1.35;
}

void FillPeople(NewPeopleModel& people) {
  people.DensityMultiplier = 1.0f;
  people.DensityLevel = 1;
  people.SpeedLevel = 1;
  // AttractionMultiplier comes from the station type's rule.
  PeopleParameters& p = *people.Parameters;
  p.DensityBaseVal = 25.0f;
  p.DensityBaseCost = 100;
  p.DensityCostIncrease = 1.2;
  p.DensityValIncrease = 1.02;
  p.SpeedBaseVal = 2.33f;
  p.SpeedBaseCost = 18;
  p.SpeedCostIncrease = 2.5;
  p.SpeedValIncrease = 1.03;
}

}  // namespace

void DefaultGameData::SetTranslator(Translator translate) { InstalledTranslator() = std::move(translate); }

// Looks the translator up on each call, so installing a new one affects later states; those
// already built keep their names.
std::shared_ptr<NewGameDataModel> DefaultGameData::Create() { return Create(InstalledTranslator()); }

std::shared_ptr<NewGameDataModel> DefaultGameData::Create(const Translator& translate) {
  auto data = std::make_shared<NewGameDataModel>();
  data->WorldName = "Default_1.5";
  data->ActiveCityIndex = 0;
  data->CurrentBalance = 500;
  data->CurrentGemBalance = 0;
  // Taken from the clock, so default states built at different moments are not identical.
  data->TimeStamp = DateTime::Now();

  BoostModel& boosts = *data->Boosts;
  boosts.ProfitBoostDuration = 0;
  // Four hours (4 * 3600 seconds), the full reading, so a new game begins with this timer at its
  // top value.
  boosts.FreeRewardTimer = 14400;
  boosts.FreeRewardProgress = 0;

  GameSettingModel& settings = *data->GameSettings;
  // GameSettingModel initialises its switches to false, so without these assignments a new game
  // would start with all four off.
  settings.Music = true;
  settings.SoundFx = true;
  settings.Notifications = true;
  settings.HapticFeedBack = true;

  PlayerModel& player = *data->Player;
  player.IsTutorialCompleted = false;
  player.Level = 1;
  player.CurrentProgress = 0;
  player.CurrentLevelTarget = 200;
  player.GlobalProfitMultiplier = 1.0f;
  player.GlobalSpeedMultiplier = 1.0f;
  player.BaseLevelReward = 200;
  player.LevelRewardMultiplier = 2.2f;

  data->Cities.reserve(kCities.size());
  for (size_t index = 0; index < kCities.size(); ++index) {
    const CityRow& row = kCities[index];
    auto city = std::make_shared<NewCityModel>();
    // The row's position becomes the city's identity: ActiveCityIndex indexes this list and
    // build_index::City adds 1 to reach the scene, so row 3 is Id 3 and scene 4. Moving a row
    // would make existing saves and scenes point at a different city.
    city->Id = static_cast<int32_t>(index);
    city->Key = row.key;
    // Calling an empty std::function throws, hence the test before the call.
    city->Name = translate ? translate(city->Key) : city->Key;
    // Must agree with ActiveCityIndex = 0 above: the city a new game starts in is the one already
    // open.
    city->IsUnlocked = index == 0;
    city->UnlockCost = row.unlockCost;
    FillStation(*city->Station, row);
    FillBuildings(*city, row);
    FillBus(*city->Bus, row);
    FillPeople(*city->People);
    // Comes after the helpers because FillStation sets the station type to 1, while the
    // multipliers that depend on the type are left for this rule.
    StationTypeRule::Apply(*city);
    data->Cities.push_back(std::move(city));
  }
  return data;
}
