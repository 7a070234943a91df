#pragma once
// Keeps an interface element over a point of the world: a bus's seat count
// and bar, the station's fill bar. It sits on a RectTransform directly under
// an overlay canvas (anchored at the canvas's bottom-left corner) and, after
// every frame's updates, moves there and shows `content` exactly while the
// target is active.
#include "engine/component.h"
#include "engine/game_object.h"
#include "engine/handle.h"
#include "engine/math.h"

namespace engine {
class Canvas;
class RectTransform;
}  // namespace engine

class WorldAnchor : public engine::Component {
 public:
  engine::Ref<engine::GameObject> target;
  engine::Vec3 worldOffset;
  engine::Ref<engine::Canvas> canvas;
  engine::Ref<engine::GameObject> content;

  void Awake() override;
  void LateUpdate() override;

 private:
  engine::RectTransform* rect_ = nullptr;
};
