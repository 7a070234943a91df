/*
 * Turns the station and queue levels into prices and capped sizes. A price is a base cost times a
 * power of its increase, and a size is a base value plus the level. Only the station side adds a
 * NewMath band factor and a multiplier.
 */
#include "game/core/new_station_model.h"

#include <cmath>

#include "game/core/new_math.h"
#include "game/core/upgrade_arithmetic.h"

namespace {
constexpr int32_t kMaxStationCapacity = 500;
constexpr int32_t kMaxQueueCapacity = 100;
}  // namespace

double NewStationModel::StationCapacityNextCost() const {
  // Priced by the level below the current one, while the queue price uses the level above.
  const int32_t previous = UpgradeArithmetic::PreviousLevel(StationCapacityLevel);
  return Parameters->StationCapacityBaseCost * std::pow(Parameters->StationCapacityCostIncrease, previous) *
         NewMath::StationCapacityCost(previous);
}

// The cap comes after the multiplier: 480 places at 1.05 make 504, which is held to 500.
int32_t NewStationModel::StationCapacityAt(int64_t placesBeforeMultiplier) const {
  // Product in float, then down to the next lower integer: 1.05 × 5 gives 5.
  const float places = CapacityMultiplier2 * static_cast<float>(placesBeforeMultiplier);
  return UpgradeArithmetic::FloorCapped(places, kMaxStationCapacity);
}

int32_t NewStationModel::StationCapacityCurrentVal() const {
  return StationCapacityAt(static_cast<int64_t>(StationCapacityLevel) + Parameters->StationCapacityBaseVal);
}

int32_t NewStationModel::StationCapacityNextVal() const {
  // The extra place is added before the multiplier, so one upgrade can add more than one: at 1.5,
  // going from 5 to 6 takes the result from 7 to 9.
  return StationCapacityAt(static_cast<int64_t>(StationCapacityLevel) + Parameters->StationCapacityBaseVal + 1);
}

double NewStationModel::QueueCapacityNextCost() const {
  return Parameters->QueueCapacityBaseCost *
         std::pow(Parameters->QueueCapacityCostIncrease, UpgradeArithmetic::NextLevel(QueueCapacityLevel));
}

int32_t NewStationModel::QueueCapacityCurrentVal() const {
  return UpgradeArithmetic::Min(static_cast<int64_t>(QueueCapacityLevel) + Parameters->QueueCapacityBaseVal,
                                kMaxQueueCapacity);
}

// At the cap this equals the current value, 100.
int32_t NewStationModel::QueueCapacityNextVal() const {
  return UpgradeArithmetic::Min(static_cast<int64_t>(QueueCapacityLevel) + Parameters->QueueCapacityBaseVal + 1,
                                kMaxQueueCapacity);
}
