#pragma once

#include <cstdint>
#include <memory>

#include "game/core/bus_parameters.h"

// Bus upgrades of one city. The derived values are recomputed on every read
// (nothing is cached), so a level change shows at the next read.
struct NewBusModel {
  std::shared_ptr<BusParameters> Parameters = std::make_shared<BusParameters>();
  float ProfitMultiplier = 0;  // permanent ticket factor (trees, decorations)
  int32_t TicketLevel = 0;
  int32_t SpeedLevel = 0;
  int32_t CapacityLevel = 0;
  float TicketMultiplier = 0;        // granted by the station building type (StationTypeRule)
  float SpeedCurrentMultiplier = 0;  // 1 by the station type rule; unused by formulas

  double TicketNextCost() const;
  // Includes the live profit boost.
  double TicketCurrentProfit() const;
  double TicketNextProfit() const;
  // The ticket profit at `level`, without the station-type TicketMultiplier.
  double TicketProfitOnLevel(int32_t level) const;
  double SpeedNextCost() const;
  float SpeedCurrentVal() const;  // at most 15
  float SpeedNextVal() const;
  double CapacityNextCost() const;
  int32_t CapacityCurrentVal() const;  // seats, at most 500
  int32_t CapacityNextVal() const;

 private:
  double TicketProfitAt(int32_t level, float stationTypeMultiplier) const;
  float SpeedAt(int32_t level) const;
  int32_t CapacityAt(int64_t seatsBeforeMultiplier) const;
};
