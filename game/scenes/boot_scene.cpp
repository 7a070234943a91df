#include "game/scenes/boot_scene.h"

#include "engine/game_object.h"
#include "game/persistence/scene_redirect.h"

void BuildBootScene(engine::Scene&) {
  engine::GameObject* loader = engine::GameObject::Create("SceneRedirect");
  loader->AddComponent<SceneRedirect>();
}
