/*
 * Builds game objects with ShapeRenderer components from plain definitions. BuildParts resolves a
 * part's colours, repeats it along a step and hands each copy to AddShape, which adds it to the
 * parent itself, or to Shape, which makes a child object for it.
 */
#include "engine/scene_kit.h"

#include <algorithm>
#include <cassert>

namespace engine::kit {

GameObject* Empty(GameObject* parent, const std::string& name, Vec3 position, bool active) {
  GameObject* o = GameObject::Create(name, parent ? &parent->transform() : nullptr);
  if (!active) o->SetActive(false);
  o->transform().localPosition = position;
  return o;
}

ShapeRenderer* AddShape(GameObject* object, const ShapeDef& d) {
  auto* s = object->AddComponent<ShapeRenderer>();
  s->kind = d.kind;
  s->size = d.size;
  s->offset = d.position;
  s->color = d.color;
  s->pattern = d.pattern;
  s->patternColor = d.patternColor;
  s->patternDensity = d.patternDensity;
  s->sortingOrder = d.sortingOrder;
  s->castShadow = d.shadow;
  s->unlit = d.unlit;
  s->segments = d.segments;
  return s;
}

ShapeRenderer* Shape(GameObject* parent, const std::string& name, const ShapeDef& d) {
  GameObject* o = GameObject::Create(name, parent ? &parent->transform() : nullptr);
  o->transform().localPosition = d.position;
  if (d.rotation != Vec3{}) o->transform().localRotation = Quat::Euler(d.rotation.x, d.rotation.y, d.rotation.z);
  // The position now lives in the new object's transform. It is zeroed in the copy, or AddShape
  // would apply it again as the renderer's offset.
  ShapeDef local = d;
  local.position = {};
  return AddShape(o, local);
}

Color Shade(Color c, float f) {
  return {std::min(1.0f, c.r * f), std::min(1.0f, c.g * f), std::min(1.0f, c.b * f), c.a};
}

namespace {

Color Tinted(Color own, int tint, float shade, std::initializer_list<Color> tints) {
  if (tint == 0) return own;
  assert(tint > 0 && static_cast<size_t>(tint) <= tints.size());
  // tint counts from 1, so 2 picks the second entry. With asserts compiled out, an index outside
  // the list keeps the part's own colour.
  if (tint < 0 || static_cast<size_t>(tint) > tints.size()) return own;
  return Shade(tints.begin()[tint - 1], shade);
}

}  // namespace

void BuildParts(GameObject* parent, std::span<const Part> parts, const PartsDef& def) {
  for (const Part& part : parts) {
    ShapeDef shape = part.shape;
    shape.color = Tinted(shape.color, part.tint, part.shade, def.tints);
    shape.patternColor = Tinted(shape.patternColor, part.patternTint, part.patternShade, def.tints);
    for (int i = 0; i < part.count; ++i) {
      ShapeDef at = shape;
      // With a step of 0.5 in x and a count of 3, the copies sit 0, 0.5 and 1.0 from the part's
      // position. A count of 0 builds none.
      at.position = def.offset + (part.shape.position + part.step * static_cast<float>(i));
      if (part.onParent)
        AddShape(parent, at);
      else
        Shape(parent, part.name, at);
    }
  }
}

}  // namespace engine::kit
