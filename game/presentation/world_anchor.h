#pragma once
// Keeps an interface element over a point of the world: a bus's seat count
// and bar, the station's fill bar. It sits on a RectTransform directly under
// an overlay canvas (anchored at the canvas's bottom-left corner) and, after
// every frame's updates, moves there and shows `content` exactly while the
// target is active.
#include <cstddef>
#include <cstdint>

#include "engine/component.h"
#include "engine/game_object.h"
#include "engine/handle.h"
#include "engine/math.h"

namespace engine {
class Camera;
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
  // Moves the element over the shown target.
  void Place(const engine::GameObject& t);

  engine::RectTransform* rect_ = nullptr;
  // Everything the screen point depends on, as last placed for: the
  // camera's place and turn, the target's point, the camera's view rect,
  // size and field of view and the canvas scale (as bits), the camera, the
  // screen size and the projection kind.
  static constexpr size_t kProjectionValues = 17;
  uint32_t projected_[kProjectionValues] = {};
  const engine::Camera* projectedCamera_ = nullptr;
  int projectedWidth_ = 0, projectedHeight_ = 0;
  bool projectedOrthographic_ = false;
  engine::Vec2 placed_;
  bool hasPlaced_ = false;
};
