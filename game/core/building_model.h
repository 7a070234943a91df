#pragma once

#include <string>

// One of the seven buildings around a city's station.
struct BuildingModel {
  std::string Name;
  double Cost = 0;
  bool IsUnlocked = false;
};
