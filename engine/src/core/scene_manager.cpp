/*
 * Forwards scene registration, loading and lookup to the current engine, so no scene state is held
 * here.
 */
#include "engine/scene_manager.h"

#include "engine/engine.h"

namespace engine {

// name and builder are taken by value and moved on, which spares a second copy.
void SceneManager::Register(int buildIndex, std::string name, SceneBuilder builder) {
  Engine::Get().RegisterScene(buildIndex, std::move(name), std::move(builder));
}
int SceneManager::sceneCountInBuildSettings() { return Engine::Get().SceneCount(); }
void SceneManager::LoadScene(int buildIndex) { Engine::Get().LoadScene(buildIndex); }
std::shared_ptr<AsyncOperation> SceneManager::LoadSceneAsync(int buildIndex) {
  return Engine::Get().LoadSceneAsync(buildIndex);
}
Scene& SceneManager::GetActiveScene() { return Engine::Get().ActiveScene(); }

}  // namespace engine
