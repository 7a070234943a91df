#include "game/scenes/minigame_scene_kit.h"

#include "engine/camera.h"
#include "engine/ui/rect_transform.h"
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

CounterPill BuildCounterPill(engine::GameObject* parent, const std::string& name, const engine::RectDef& rect,
                             const std::string& icon) {
  engine::GameObject* pill = engine::CreateUiObject(name, &parent->transform(), rect);
  engine::AddImage(pill, {.sprite = "pill", .color = engine::Color::Rgb(0x10233f, 0.82f), .raycastTarget = false});
  engine::GameObject* ic =
      engine::CreateUiObject(name + "Icon", &pill->transform(), engine::RectDef::At({0, 0.5f}, {16, 0}, {88, 88}));
  ic->GetComponent<engine::RectTransform>()->pivot = {0, 0.5f};
  engine::AddImage(ic, {.sprite = icon, .raycastTarget = false, .preserveAspect = true});
  engine::GameObject* tx =
      engine::CreateUiObject(name + "Text", &pill->transform(), {{0, 0}, {1, 1}, {0.5f, 0.5f}, {46, 0}, {-124, 0}});
  engine::Text* label =
      engine::AddText(tx, {.text = "", .fontSize = 54, .bold = true, .wrap = false, .autoSize = true, .shadow = true});
  return {pill, ic, label};
}

}  // namespace minigame_kit
