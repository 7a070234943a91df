#include "game/core/new_people_model.h"

#include <cmath>

#include "game/core/new_math.h"
#include "game/core/upgrade_arithmetic.h"

namespace {
constexpr float kMaxDensity = 2000.0f;
constexpr float kMaxWalkingSpeed = 6.0f;
// The arrival rate grows with level^(50/81): fast at first, then flattening.
constexpr double kDensityExponent = 50.0 / 81.0;
}  // namespace

double NewPeopleModel::DensityNextCost() const {
  const int32_t next = UpgradeArithmetic::NextLevel(DensityLevel);
  return Parameters->DensityBaseCost * std::pow(Parameters->DensityCostIncrease, next) * NewMath::AttractionCost(next);
}

float NewPeopleModel::DensityAt(int32_t level) const {
  // The arrival rate is read several times a frame and the level seldom
  // changes: the power of the last level asked for is kept.
  thread_local int32_t lastLevel = 0;
  thread_local float lastGrowth = 0.0f;
  if (level != lastLevel) {
    lastGrowth = static_cast<float>(std::pow(static_cast<double>(level), kDensityExponent));
    lastLevel = level;
  }
  const float growth = lastGrowth;
  const float base = Parameters->DensityBaseVal * growth;
  const float rate = DensityMultiplier * base * NewMath::AttractionEffect(level);
  return UpgradeArithmetic::Min(rate, kMaxDensity);
}

float NewPeopleModel::DensityCurrentVal() const { return DensityAt(DensityLevel); }

float NewPeopleModel::DensityNextVal() const { return DensityAt(UpgradeArithmetic::NextLevel(DensityLevel)); }

double NewPeopleModel::SpeedNextCost() const {
  return Parameters->SpeedBaseCost * std::pow(Parameters->SpeedCostIncrease, UpgradeArithmetic::NextLevel(SpeedLevel));
}

float NewPeopleModel::SpeedAt(int32_t level) const {
  const float growth = static_cast<float>(std::pow(Parameters->SpeedValIncrease, level));
  return UpgradeArithmetic::Min(Parameters->SpeedBaseVal * growth, kMaxWalkingSpeed);
}

float NewPeopleModel::SpeedCurrentVal() const { return SpeedAt(SpeedLevel); }

float NewPeopleModel::SpeedNextVal() const { return SpeedAt(UpgradeArithmetic::NextLevel(SpeedLevel)); }
