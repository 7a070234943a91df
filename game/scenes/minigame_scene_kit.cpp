#include "game/scenes/minigame_scene_kit.h"

namespace minigame_kit {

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
