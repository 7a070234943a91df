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

engine::ShapeRenderer* Shape(engine::GameObject* parent, const std::string& name, const ShapeDef& d) {
  engine::GameObject* o = engine::GameObject::Create(name, parent ? &parent->transform() : nullptr);
  o->transform().localPosition = d.position;
  auto* s = o->AddComponent<engine::ShapeRenderer>();
  s->kind = d.kind;
  s->size = d.size;
  s->color = d.color;
  s->sortingOrder = d.sortingOrder;
  s->castShadow = d.shadow;
  s->unlit = d.unlit;
  s->segments = d.segments;
  return s;
}

engine::GameObject* Empty(const std::string& name, engine::GameObject* parent, engine::Vec3 position) {
  engine::GameObject* o = engine::GameObject::Create(name, parent ? &parent->transform() : nullptr);
  o->transform().localPosition = position;
  return o;
}

}  // namespace minigame_kit
