#pragma once
// A vertically scrolling list: its own rectangle is the viewport (children
// are clipped to it), `content` is the child moved by drags and the wheel.
// Content taller than the viewport scrolls between top and bottom; a released
// drag keeps its speed and slows down.
#include "engine/component.h"
#include "engine/handle.h"
#include "engine/ui/pointer_handler.h"
#include "engine/ui/rect_transform.h"

namespace engine {

class ScrollRect : public Component, public PointerHandler {
 public:
  Ref<RectTransform> content;
  bool vertical = true;
  bool horizontal = false;
  float wheelStep = 90;             // canvas units per wheel step
  float decelerationRate = 0.135f;  // speed kept after one second
  bool inertia = true;

  // 1 at the top, 0 at the bottom (as scroll bars read).
  float verticalNormalizedPosition() const;
  void SetVerticalNormalizedPosition(float v);
  Vec2 velocity() const { return velocity_; }

  bool WantsDrag() const override { return true; }
  bool WantsScroll() const override { return true; }
  void OnBeginDrag(Vec2) override;
  void OnDrag(Vec2, Vec2 delta) override;
  void OnEndDrag(Vec2) override;
  void OnScroll(float steps) override;
  void LateUpdate() override;

 private:
  float ScrollRange() const;  // how far content can move, canvas units
  void Clamp();
  Vec2 velocity_;
  bool dragging_ = false;
};

}  // namespace engine
