#pragma once
// Turns the state graph of the legacy save into a current game state: a fresh
// catalogue state with the old levels, flags, balance, time stamp, settings
// and profit boost laid over it. The caller then raises every station type of
// 1 or below to 1.
#include <memory>

#include "game/persistence/legacy_game_data_model.h"
#include "game/persistence/save_result.h"

struct NewGameDataModel;

class LegacyConversion {
 public:
  // Fails when the old state lists more cities than the catalogue has, where
  // there is no city to copy them into.
  static SaveResult<std::shared_ptr<NewGameDataModel>> ConvertOldVersionDataToNew(const legacy::GameDataModel& old);
};
