#pragma once
// Keeps an interface element over a point of the world: a bus's seat count
// and bar, the station's fill bar. It sits on a RectTransform directly under
// an overlay canvas (anchored at the canvas's bottom-left corner) and, after
// every frame's updates, moves there and shows `content` exactly while the
// target is active.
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
  // Everything the screen point depends on, as bits.
  struct Projection {
    const engine::Camera* camera = nullptr;
    uint32_t bits[20] = {};
    bool operator==(const Projection&) const = default;
  };
  static Projection ProjectionOf(const engine::Camera& cam, engine::Vec3 world, int w, int h, float scale);

  engine::RectTransform* rect_ = nullptr;
  Projection projected_;
  engine::Vec2 placed_;
  bool hasPlaced_ = false;
};
