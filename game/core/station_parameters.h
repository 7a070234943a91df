#pragma once

#include <cstdint>

// Tuning constants of one city's station; from the catalogue, never saved.
struct StationParameters {
  int32_t StationCapacityBaseVal = 0;
  double StationCapacityBaseCost = 0;
  double StationCapacityCostIncrease = 0;
  int32_t QueueCapacityBaseVal = 0;
  double QueueCapacityBaseCost = 0;
  double QueueCapacityCostIncrease = 0;
};
