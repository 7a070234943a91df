#pragma once

#include <cstdint>

// Player level and progress. Only Level, CurrentProgress and
// IsTutorialCompleted survive a reload; the rest comes from the catalogue.
struct PlayerModel {
  int32_t Level = 0;
  float CurrentProgress = 0;  // fraction 0..1 towards the next level
  double CurrentLevelTarget = 0;
  bool IsTutorialCompleted = false;
  float GlobalProfitMultiplier = 0;  // changed only through the wallet
  float GlobalSpeedMultiplier = 0;
  double BaseLevelReward = 0;
  float LevelRewardMultiplier = 0;
};
