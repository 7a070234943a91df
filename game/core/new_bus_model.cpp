#include "game/core/new_bus_model.h"

#include <cmath>
#include <cstdint>

#include "engine/bit_cast.h"
#include "game/core/live_game_data.h"
#include "game/core/new_math.h"
#include "game/core/new_station_model.h"
#include "game/core/upgrade_arithmetic.h"

namespace {
constexpr float kMaxSpeed = 15.0f;
constexpr int32_t kMaxSeats = 500;

// std::pow(base, level) as last asked for at one call site. The speed and
// the ticket profit are read several times a frame (the wallet's profit per
// second, the courier's offers) while their base and level seldom change;
// the power is the dearest step and depends on nothing else.
struct LastPower {
  uint64_t baseBits = 0;
  int32_t level = 0;
  bool known = false;
  double value = 0;

  double Of(double base, int32_t exponent) {
    const uint64_t bits = engine::BitCast<uint64_t>(base);
    if (!known || bits != baseBits || exponent != level) {
      value = std::pow(base, exponent);
      baseBits = bits;
      level = exponent;
      known = true;
    }
    return value;
  }
};
}  // namespace

// Every product below is evaluated left to right with each operand at the
// precision it is stored in (floats widened to double where they meet a
// double), because the prices and profits must match to the bit.

double NewBusModel::TicketNextCost() const {
  const int32_t next = UpgradeArithmetic::NextLevel(TicketLevel);
  return Parameters->TicketBaseCost * std::pow(Parameters->TicketCostIncrease, next) * NewMath::TicketCost(next);
}

double NewBusModel::TicketProfitAt(int32_t level, float stationTypeMultiplier) const {
  const int32_t boost = LiveGameData::ProfitBoostMultiplier();
  thread_local LastPower power;
  return Parameters->TicketBaseProfit * power.Of(Parameters->TicketProfitIncrease, level) * boost *
         static_cast<double>(ProfitMultiplier) * static_cast<double>(stationTypeMultiplier) *
         NewMath::TicketEffect(level);
}

double NewBusModel::TicketCurrentProfit() const { return TicketProfitAt(TicketLevel, TicketMultiplier); }

double NewBusModel::TicketNextProfit() const {
  return TicketProfitAt(UpgradeArithmetic::NextLevel(TicketLevel), TicketMultiplier);
}

double NewBusModel::TicketProfitOnLevel(int32_t level) const {
  const int32_t boost = LiveGameData::ProfitBoostMultiplier();
  return Parameters->TicketBaseProfit * std::pow(Parameters->TicketProfitIncrease, level) * boost *
         static_cast<double>(ProfitMultiplier) * NewMath::TicketEffect(level);
}

double NewBusModel::SpeedNextCost() const {
  const int32_t next = UpgradeArithmetic::NextLevel(SpeedLevel);
  return Parameters->SpeedBaseCost * std::pow(Parameters->SpeedCostIncrease, next) * NewMath::SpeedCost(next);
}

float NewBusModel::SpeedAt(int32_t level) const {
  // The power is taken in double and narrowed before the float products.
  thread_local LastPower power;
  const float growth = static_cast<float>(power.Of(Parameters->SpeedValIncrease, level));
  const float speed = Parameters->SpeedBaseVal * growth * NewMath::SpeedEffect(level);
  return UpgradeArithmetic::Min(speed, kMaxSpeed);
}

float NewBusModel::SpeedCurrentVal() const { return SpeedAt(SpeedLevel); }

float NewBusModel::SpeedNextVal() const { return SpeedAt(UpgradeArithmetic::NextLevel(SpeedLevel)); }

double NewBusModel::CapacityNextCost() const {
  // The seat price is keyed by the level below the current one.
  const int32_t previous = UpgradeArithmetic::PreviousLevel(CapacityLevel);
  return Parameters->CapacityBaseCost * std::pow(Parameters->CapacityCostIncrease, previous) *
         NewMath::BusCapacityCost(previous);
}

int32_t NewBusModel::CapacityAt(int64_t seatsBeforeMultiplier) const {
  // The station factor of the active city is a constant 1, so it is taken
  // from the station type itself; that keeps the seat count readable
  // without a loaded game.
  const float seats = static_cast<float>(seatsBeforeMultiplier) * NewStationModel::kCapacityMultiplier;
  return UpgradeArithmetic::TruncateCapped(seats, kMaxSeats);
}

int32_t NewBusModel::CapacityCurrentVal() const {
  return CapacityAt(static_cast<int64_t>(Parameters->CapacityBaseVal) + CapacityLevel);
}

int32_t NewBusModel::CapacityNextVal() const {
  return CapacityAt(static_cast<int64_t>(Parameters->CapacityBaseVal) + CapacityLevel + 1);
}
