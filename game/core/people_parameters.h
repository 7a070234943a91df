#pragma once

// Tuning constants of one city's passengers; from the catalogue, never saved.
struct PeopleParameters {
  float DensityBaseVal = 0;
  double DensityBaseCost = 0;
  double DensityCostIncrease = 0;
  // Carried for completeness of the tuning table; the arrival-rate curve
  // is a fixed power of the level and does not use it.
  double DensityValIncrease = 0;
  float SpeedBaseVal = 0;
  double SpeedBaseCost = 0;
  double SpeedCostIncrease = 0;
  double SpeedValIncrease = 0;
};
