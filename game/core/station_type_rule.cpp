/*
 * Maps a station building type to its ticket and capacity factors through two step functions and
 * writes the results into the city's models. The overload for the whole state does the same for
 * each city that is present.
 */
#include "game/core/station_type_rule.h"

#include "game/core/new_city_model.h"
#include "game/core/new_game_data_model.h"

namespace {
constexpr float kStep1 = 1.05f;
constexpr float kStep2 = 1.15f;
}  // namespace

namespace StationTypeRule {

float TicketMultiplier(int32_t t) { return t <= 1 ? 1.0f : (t <= 3 ? kStep1 : kStep2); }

float CapacityMultiplier(int32_t t) { return t <= 2 ? 1.0f : (t <= 4 ? kStep1 : kStep2); }

void Apply(NewCityModel& city) {
  const int32_t t = city.Station->StationBuildingType;
  city.Bus->TicketMultiplier = TicketMultiplier(t);
  city.Station->CapacityMultiplier2 = CapacityMultiplier(t);
  // From type 2 on a positive value is kept: 1.2 stays at type 3 but becomes 1 at type 1, while 0
  // becomes 1 at any type.
  auto unused = [t](float& m) {
    if (t <= 1 || m <= 0) m = 1.0f;
  };
  unused(city.Bus->SpeedCurrentMultiplier);
  unused(city.People->AttractionMultiplier);
}

void Apply(NewGameDataModel& data) {
  for (auto& city : data.Cities)
    if (city) Apply(*city);
}

}  // namespace StationTypeRule
