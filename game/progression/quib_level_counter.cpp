/*
 * Writes the active city's ticket level into a text label every frame, so the label follows
 * upgrades without an event.
 */
#include "game/progression/quib_level_counter.h"

#include <string>

#include "engine/game_object.h"
#include "engine/ui/text.h"
#include "game/core/live_game_data.h"
#include "game/core/new_bus_model.h"
#include "game/core/new_city_model.h"
#include "game/core/new_game_data_model.h"

// Null without game data or when the city index lies outside the list.
NewCityModel* quib_LevelCounter::ActiveCity() {
  NewGameDataModel* data = LiveGameData::Get();
  if (!data || data->ActiveCityIndex < 0 || static_cast<size_t>(data->ActiveCityIndex) >= data->Cities.size())
    return nullptr;
  return data->Cities[static_cast<size_t>(data->ActiveCityIndex)].get();
}

void quib_LevelCounter::Awake() {
  if (!lvlText) lvlText = GetComponent<engine::Text>();
}

void quib_LevelCounter::Update() {
  engine::Text* label = lvlText.Get();
  const NewCityModel* city = ActiveCity();
  // If something is missing, the label keeps its last text.
  if (label && city && city->Bus) label->text = "Level " + std::to_string(city->Bus->TicketLevel);
}
