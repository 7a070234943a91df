#pragma once
// The buildings around a city's station, in the order the save lists them:
// the city's record that holds each one, its name in the catalogue and the
// base of its save key ("CityBuildingGasTank1Unlocked" + city index + "1").
#include <cstddef>
#include <iterator>
#include <memory>

#include "game/core/building_model.h"
#include "game/core/new_city_model.h"

struct CityBuilding {
  std::shared_ptr<BuildingModel> NewCityModel::*model;
  const char* catalogueName;
  const char* saveKey;
};

inline constexpr CityBuilding kCityBuildings[] = {
    {&NewCityModel::GasTank1, "GasTank1", "CityBuildingGasTank1Unlocked"},
    {&NewCityModel::GasTank2, "GasTank2", "CityBuildingGasTank2Unlocked"},
    {&NewCityModel::Bank, "Bank", "CityBuildingBankUnlocked"},
    {&NewCityModel::FoodStall, "Burgers", "CityBuildingFoodStallUnlocked"},
    {&NewCityModel::Billboard, "Billboard", "CityBuildingBillboardUnlocked"},
    {&NewCityModel::Trees, "Trees", "CityBuildingTreesUnlocked"},
    {&NewCityModel::Decorations, "Decorations", "CityBuildingDecorationsUnlocked"},
};
inline constexpr size_t kCityBuildingCount = std::size(kCityBuildings);
