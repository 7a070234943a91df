#include "game/scenes/game_scenes.h"

#include <string>

#include "engine/scene_manager.h"
#include "game/scenes/boot_scene.h"
#include "game/scenes/build_index.h"
#include "game/scenes/city_scene.h"

void RegisterGameScenes() {
  engine::SceneManager::Register(build_index::kBoot, "Boot", BuildBootScene);
  static const char* const kCities[] = {"rio", "london", "tokyo", "washington", "kiev",
                                        "athens", "pisa", "paris", "beijing"};
  for (int i = 0; i < 9; ++i)
    engine::SceneManager::Register(build_index::City(i), std::string("City_") + kCities[i],
                                   [i](engine::Scene& s) { BuildCityScene(s, i); });
  engine::SceneManager::Register(build_index::kBurger, "Burger", [](engine::Scene&) {});
  engine::SceneManager::Register(build_index::kTicket, "Ticket", [](engine::Scene&) {});
  engine::SceneManager::Register(build_index::kExchange, "Exchange", [](engine::Scene&) {});
}
