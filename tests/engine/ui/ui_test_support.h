/*
 * Creates the canvas and boxes that the UI tests lay out and tap. Only components are attached
 * here; layout is left to the caller or to later frames.
 */
#pragma once
// Small builders for UI tests: a canvas and boxes placed by anchors.
#include <string>

#include "engine/game_object.h"
#include "engine/input.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"

namespace depot::testing {

inline engine::GameObject* UiBox(const std::string& name, engine::Transform* parent, engine::Vec2 anchor,
                                 engine::Vec2 pos, engine::Vec2 size, bool image = true) {
  auto* o = engine::GameObject::Create(name, parent);
  auto* rt = o->AddComponent<engine::RectTransform>();
  // One point serves as both anchors and pivot, so {1, 1} with pos {-36, -48} puts the box's top
  // right corner that far inside the parent's.
  rt->anchorMin = rt->anchorMax = rt->pivot = anchor;
  rt->sizeDelta = size;
  rt->SetAnchoredPosition(pos);
  if (image) o->AddComponent<engine::Image>();
  return o;
}

inline engine::GameObject* UiCanvas() {
  auto* c = engine::GameObject::Create("Canvas");
  c->AddComponent<engine::Canvas>();
  return c;
}

}  // namespace depot::testing
