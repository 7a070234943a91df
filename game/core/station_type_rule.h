#pragma once
// What a city's station building type grants, as a rule of the state: the
// ticket multiplier and the station's capacity factor follow from the type
// alone. The default data and every loader apply it, so a state is whole
// without any scene; the upgrade manager applies it again as the type steps.
//
//   type      1     2     3     4     5     6
//   tickets   1     1.05  1.05  1.15  1.15  1.15
//   capacity  1     1     1.05  1.05  1.15  1.15
//
// A type below 1 counts as 1. The bus speed and passenger attraction
// multipliers, which no formula reads, are 1 from type 1 on and are never
// left at 0.
#include <cstdint>

struct NewCityModel;
struct NewGameDataModel;

namespace StationTypeRule {

float TicketMultiplier(int32_t stationBuildingType);
float CapacityMultiplier(int32_t stationBuildingType);

void Apply(NewCityModel& city);
void Apply(NewGameDataModel& data);  // every city

}  // namespace StationTypeRule
