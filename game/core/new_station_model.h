#pragma once

#include <array>
#include <cstdint>
#include <memory>

#include "game/core/station_parameters.h"

// Station upgrades of one city. Derived values are recomputed on every read.
struct NewStationModel {
  // The station-capacity factor of every station; also the factor of the
  // bus seats of the active city.
  static constexpr float kCapacityMultiplier = 1.0f;

  std::shared_ptr<StationParameters> Parameters = std::make_shared<StationParameters>();
  int32_t StationBuildingType = 0;  // 1..6
  // Entry t-1 is the price of going from building type t to t+1.
  std::array<double, 5> StationBuildingTypeCosts{};
  int32_t CurrentPeopleCountInStation = 0;  // live count, not saved
  int32_t CurrentPeopleWaitingInLine = 0;
  float CapacityMultiplier2 = 0;  // granted by the station building type (StationTypeRule)
  int32_t StationCapacityLevel = 0;
  int32_t QueueCapacityLevel = 0;

  float CapacityMultiplier() const { return kCapacityMultiplier; }
  double StationCapacityNextCost() const;
  int32_t StationCapacityCurrentVal() const;  // at most 500
  int32_t StationCapacityNextVal() const;
  double QueueCapacityNextCost() const;
  int32_t QueueCapacityCurrentVal() const;  // at most 100
  int32_t QueueCapacityNextVal() const;

 private:
  int32_t StationCapacityAt(int64_t placesBeforeMultiplier) const;
};
