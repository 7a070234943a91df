#pragma once

#include <cstdint>

// Boost timers (seconds) and counters.
struct BoostModel {
  float ProfitBoostDuration = 0;
  int32_t ProfitBoostCounter = 0;
  float SpeedBoostDuration = 0;
  int32_t SpeedBoostCounter = 0;
  float FreeRewardTimer = 0;  // 14400 means full
  int32_t FreeRewardProgress = 0;

  // 2 while the profit boost runs: every ticket profit is doubled.
  int32_t ProfitBoostMultiplier() const { return ProfitBoostDuration > 0 ? 2 : 1; }
  // 2 while the speed boost runs: game time runs twice as fast.
  int32_t SpeedBoostMultiplier() const { return SpeedBoostDuration > 0 ? 2 : 1; }
};
