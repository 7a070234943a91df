#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "game/core/building_model.h"
#include "game/core/new_bus_model.h"
#include "game/core/new_people_model.h"
#include "game/core/new_station_model.h"

// One city: unlock state, upgrades and buildings. The sub-records are shared
// references, as everywhere in the game state: a component may hold on to a
// city's bus across frames and sees every change made through the city.
// A fresh city carries empty sub-records rather than none, so no reader ever
// meets a missing one.
struct NewCityModel {
  int32_t Id = 0;
  std::string Name;  // Key translated when the catalogue was built
  std::string Key;   // localization term of the name, e.g. "city_rio"
  bool IsUnlocked = false;
  double UnlockCost = 0;
  std::shared_ptr<NewBusModel> Bus = std::make_shared<NewBusModel>();
  std::shared_ptr<NewPeopleModel> People = std::make_shared<NewPeopleModel>();
  std::shared_ptr<NewStationModel> Station = std::make_shared<NewStationModel>();
  std::shared_ptr<BuildingModel> GasTank1 = std::make_shared<BuildingModel>();
  std::shared_ptr<BuildingModel> GasTank2 = std::make_shared<BuildingModel>();
  std::shared_ptr<BuildingModel> Bank = std::make_shared<BuildingModel>();
  std::shared_ptr<BuildingModel> FoodStall = std::make_shared<BuildingModel>();
  std::shared_ptr<BuildingModel> Billboard = std::make_shared<BuildingModel>();
  std::shared_ptr<BuildingModel> Trees = std::make_shared<BuildingModel>();
  std::shared_ptr<BuildingModel> Decorations = std::make_shared<BuildingModel>();
};
