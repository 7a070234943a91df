#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "game/core/boost_model.h"
#include "game/core/date_time.h"
#include "game/core/game_setting_model.h"
#include "game/core/new_city_model.h"
#include "game/core/player_model.h"

// The whole state of one game. One live root exists, owned by the
// persistence service; everything else changes it in place.
struct NewGameDataModel {
  std::string WorldName;
  int32_t ActiveCityIndex = 0;
  std::shared_ptr<PlayerModel> Player = std::make_shared<PlayerModel>();
  // Balances as of the last save or load; the wallet holds the live ones.
  double CurrentBalance = 0;
  int32_t CurrentGemBalance = 0;
  DateTime TimeStamp;
  std::shared_ptr<GameSettingModel> GameSettings = std::make_shared<GameSettingModel>();
  // In catalogue order: entry i has Id i.
  std::vector<std::shared_ptr<NewCityModel>> Cities;
  std::shared_ptr<BoostModel> Boosts = std::make_shared<BoostModel>();
};
