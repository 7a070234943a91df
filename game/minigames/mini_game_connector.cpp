/*
 * Saves the active scene's build index as a preference, which outlives the scene change.
 */
#include "game/minigames/mini_game_connector.h"

#include "engine/prefs.h"
#include "engine/scene_manager.h"

void MiniGameConnector::Start() {
  engine::PlayerPrefs::SetInt("ActiveCityId", engine::SceneManager::GetActiveScene().buildIndex());
}
