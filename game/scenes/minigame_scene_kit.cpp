#include "game/scenes/minigame_scene_kit.h"

#include "engine/camera.h"
#include "game/ui/ui_sound_rig.h"

namespace minigame_kit {

engine::GameObject* OpenScene(const CameraDef& d) {
  UiSoundRig::CreateManager();
  UiSoundRig::CreateVibration();
  UiSoundRig::CreateMusic();
  engine::GameObject* camObject = engine::GameObject::Create("Main Camera");
  camObject->tag = "MainCamera";
  auto* cam = camObject->AddComponent<engine::Camera>();
  cam->orthographic = false;
  cam->fieldOfView = d.fieldOfView;
  cam->nearClipPlane = d.nearClipPlane;
  cam->farClipPlane = 200;
  cam->backgroundColor = d.background;
  camObject->transform().SetPosition(d.position);
  camObject->transform().LookAt(d.lookAt);
  return camObject;
}

}  // namespace minigame_kit
