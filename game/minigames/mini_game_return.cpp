#include "game/minigames/mini_game_return.h"

#include "engine/log.h"
#include "engine/prefs.h"
#include "engine/scene_manager.h"

void MiniGameReturn::SceneLoader() {
  engine::PlayerPrefs::SetInt("miniGameEnded", 1);
  engine::PlayerPrefs::Save();
  int target = engine::PlayerPrefs::GetInt("ActiveCityId", 0);
  // A stored index outside the scene list would strand the player; the boot
  // scene finds the right city from the save.
  if (target < 0 || target >= engine::SceneManager::sceneCountInBuildSettings()) {
    engine::Log::Warning("mini-game: stored return scene ", target, " does not exist; going to the boot scene");
    target = 0;
  }
  engine::SceneManager::LoadScene(target);
}
