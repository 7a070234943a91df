/*
 * Supplies the pieces the mini-game scenes have in common, in two ways. OpenScene and
 * BuildCounterPill create live objects at once and return handles to them, while CustomerFigure
 * creates nothing and only returns a table of parts for the caller to build with its own tints.
 * Nothing is kept between calls.
 */
#include "game/scenes/minigame_scene_kit.h"

#include "engine/camera.h"
#include "engine/render/shape_renderer.h"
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
  // The position goes in before LookAt, because the aim is worked out from where the camera
  // stands.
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
  // With the pivot on its left edge the icon covers 16 to 104 from the pill's left end.
  ic->GetComponent<engine::RectTransform>()->pivot = {0, 0.5f};
  engine::AddImage(ic, {.sprite = icon, .raycastTarget = false, .preserveAspect = true});
  // The label stretches with the pill: 46 to the right and 124 narrower puts its left edge at 108,
  // just clear of the icon, and its right edge 16 short of the pill's end.
  engine::GameObject* tx =
      engine::CreateUiObject(name + "Text", &pill->transform(), {{0, 0}, {1, 1}, {0.5f, 0.5f}, {46, 0}, {-124, 0}});
  engine::Text* label =
      engine::AddText(tx, {.text = "", .fontSize = 54, .bold = true, .wrap = false, .autoSize = true, .shadow = true});
  return {pill, ic, label};
}

std::array<engine::kit::Part, 6> CustomerFigure(const char* bodyName, const char* headwearName,
                                                const engine::kit::ShapeDef& headwear) {
  using K = engine::ShapeRenderer::Kind;
  constexpr engine::Color kLegs = engine::Color::Rgb(0x34495e);
  constexpr engine::Color kEyes = engine::Color::Rgb(0x2b2d42);
  // The head's surface is at about z 0.33 here, so an eye centred at 0.34 is half sunk and half
  // showing.
  const auto eye = [&](float x) {
    return engine::kit::Part{.name = "Eye",
                             .shape = {.kind = K::Sphere,
                                       .position = {x, 2.3f, 0.34f},
                                       .size = {0.1f, 0.12f, 0.06f},
                                       .color = kEyes,
                                       .unlit = true,
                                       .segments = 6}};
  };
  // The array size is fixed at six, so another part also means changing the return type in the
  // header.
  return {{
      {.name = "Legs",
       .shape = {.kind = K::Capsule,
                 .position = {0, 0.45f, 0},
                 .size = {0.7f, 0.9f, 0.5f},
                 .color = kLegs,
                 .shadow = true,
                 .segments = 10}},
      {.name = bodyName,
       .shape = {.kind = K::Capsule, .position = {0, 1.35f, 0}, .size = {0.95f, 1.2f, 0.65f}, .segments = 12},
       .tint = 1},
      {.name = "Head",
       .shape = {.kind = K::Sphere, .position = {0, 2.25f, 0}, .size = {0.72f, 0.74f, 0.72f}, .segments = 12},
       .tint = 2},
      {.name = headwearName, .shape = headwear, .tint = 3},
      eye(-0.14f),
      eye(0.14f),
  }};
}

}  // namespace minigame_kit
