#pragma once

#include <cstdint>
#include <memory>

#include "game/core/people_parameters.h"

// Passenger upgrades of one city. Derived values are recomputed on every read.
struct NewPeopleModel {
  std::shared_ptr<PeopleParameters> Parameters = std::make_shared<PeopleParameters>();
  float DensityMultiplier = 0;     // billboard and sixth station building
  float AttractionMultiplier = 0;  // 1 by the station type rule; unused by formulas
  int32_t DensityLevel = 0;
  int32_t SpeedLevel = 0;  // walking speed; not saved

  double DensityNextCost() const;
  float DensityCurrentVal() const;  // passengers per minute, at most 2000
  float DensityNextVal() const;
  double SpeedNextCost() const;
  float SpeedCurrentVal() const;  // walking speed, at most 6
  float SpeedNextVal() const;

 private:
  float DensityAt(int32_t level) const;
  float SpeedAt(int32_t level) const;
};
