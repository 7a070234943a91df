/*
 * Hands the scene manager a name and a builder function for each build index; the scenes
 * themselves are laid out in their own builders. The collision layers are named first, ahead of
 * all the registrations.
 */
#include "game/scenes/game_scenes.h"

#include <string>

#include "engine/layers.h"
#include "engine/scene_manager.h"
#include "game/core/build_index.h"
#include "game/scenes/boot_scene.h"
#include "game/scenes/burger_scene.h"
#include "game/scenes/city_scene.h"
#include "game/scenes/exchange_scene.h"
#include "game/scenes/ticket_scene.h"

namespace {

// The collision layers the mini-games' tables and machines are picked by.
void DefineGameLayers() {
  const struct {
    int index;
    const char* name;
  } layers[] = {{8, "BurgerTable"}, {9, "Exchange Machine"}, {10, "Table Money Iade"}};
  // A layer that already carries the right name is skipped, so registering again does not define
  // it twice.
  for (const auto& l : layers)
    if (engine::LayerMask::NameToLayer(l.name) != l.index) engine::LayerMask::Define(l.index, l.name);
}

}  // namespace

void RegisterGameScenes(const GameSceneOptions& options) {
  DefineGameLayers();
  engine::SceneManager::Register(build_index::kBoot, "Boot", BuildBootScene);
  static const char* const kCities[] = {"rio",    "london", "tokyo", "washington", "kiev",
                                        "athens", "pisa",   "paris", "beijing"};
  // The count must match kCities; i = 0 gives "City_rio".
  for (int i = 0; i < 9; ++i)
    engine::SceneManager::Register(build_index::City(i), std::string("City_") + kCities[i],
                                   [i, debug = options.debugPanel](engine::Scene& s) { BuildCityScene(s, i, debug); });
  engine::SceneManager::Register(build_index::kBurger, "Burger", BuildBurgerScene);
  engine::SceneManager::Register(build_index::kTicket, "Ticket", BuildTicketScene);
  engine::SceneManager::Register(build_index::kExchange, "Exchange", BuildExchangeScene);
}
