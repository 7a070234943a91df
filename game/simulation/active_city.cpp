/*
 * Looks the active city up afresh on every call; the sign is tested before the cast to an unsigned
 * index.
 */
#include "game/simulation/active_city.h"

#include "game/core/live_game_data.h"
#include "game/core/new_game_data_model.h"

NewCityModel* ActiveCity() {
  NewGameDataModel* data = LiveGameData::Get();
  if (!data || data->ActiveCityIndex < 0 || static_cast<size_t>(data->ActiveCityIndex) >= data->Cities.size())
    return nullptr;
  return data->Cities[static_cast<size_t>(data->ActiveCityIndex)].get();
}
