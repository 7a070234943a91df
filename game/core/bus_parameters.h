#pragma once

#include <cstdint>

// Tuning constants of one city's bus. Filled by the catalogue on every load
// and never saved, so a change of balance reaches old saves too.
struct BusParameters {
  double TicketBaseCost = 0;
  double TicketBaseProfit = 0;
  double TicketCostIncrease = 0;
  double TicketProfitIncrease = 0;
  double SpeedBaseCost = 0;
  float SpeedBaseVal = 0;
  double SpeedCostIncrease = 0;
  double SpeedValIncrease = 0;
  double CapacityBaseCost = 0;
  int32_t CapacityBaseVal = 0;
  double CapacityCostIncrease = 0;
};
