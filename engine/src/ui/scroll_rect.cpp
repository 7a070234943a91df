/*
 * Scrolls a content rectangle by moving its anchored position, driven by drags, the wheel, a
 * normalised value or leftover speed. Dragging keeps a smoothed velocity, which LateUpdate plays
 * out after release when inertia is on.
 */
#include "engine/ui/scroll_rect.h"

#include <cmath>

#include "engine/engine.h"
#include "engine/ui/ui.h"

namespace engine {
namespace {
float PixelsPerUnit() {
  float s = UI::canvasScale();
  return s > 0 ? s : 1;
}
}  // namespace

// The content is expected anchored at the top of the viewport (pivot y 1):
// anchoredPosition.y 0 shows its top, ScrollRange() shows its bottom.
float ScrollRect::ScrollRange() const {
  auto* c = content.Get();
  auto* own = GetComponent<RectTransform>();
  if (!c || !own) return 0;
  // Content 900 high in a view of 600 gives 300; content that fits gives 0.
  return std::max(0.0f, c->canvasRect().height - own->canvasRect().height);
}

float ScrollRect::verticalNormalizedPosition() const {
  auto* c = content.Get();
  float range = ScrollRange();
  // Content that cannot scroll reads as being at the top, and the division below is spared a zero.
  if (!c || range <= 0) return 1;
  return 1 - math::Clamp01(c->anchoredPosition().y / range);
}

void ScrollRect::SetVerticalNormalizedPosition(float v) {
  auto* c = content.Get();
  if (!c) return;
  Vec2 p = c->anchoredPosition();
  p.y = (1 - math::Clamp01(v)) * ScrollRange();
  c->SetAnchoredPosition(p);
  velocity_ = {};
}

void ScrollRect::Clamp() {
  auto* c = content.Get();
  if (!c) return;
  Vec2 p = c->anchoredPosition();
  float range = ScrollRange();
  if (p.y < 0 || p.y > range) {
    p.y = math::Clamp(p.y, 0, range);
    // Without this, inertia would go on pushing against the edge.
    velocity_.y = 0;
  }
  if (!horizontal) p.x = c->anchoredPosition().x;
  c->SetAnchoredPosition(p);
}

void ScrollRect::OnBeginDrag(Vec2) {
  dragging_ = true;
  velocity_ = {};
}

void ScrollRect::OnDrag(Vec2, Vec2 delta) {
  auto* c = content.Get();
  if (!c) return;
  float ppu = PixelsPerUnit();
  Vec2 p = c->anchoredPosition();
  // Window pixels are y down, the canvas is y up.
  Vec2 move{horizontal ? delta.x / ppu : 0, vertical ? -delta.y / ppu : 0};
  p = p + move;
  c->SetAnchoredPosition(p);
  Clamp();
  float dt = Engine::Get().unscaledDeltaTime();
  // Averages old and new speed to even out jerky frames: from rest, two moves at 500 a second give
  // 250, then 375.
  if (dt > 0) velocity_ = velocity_ * 0.5f + (move / dt) * 0.5f;
}

void ScrollRect::OnEndDrag(Vec2) { dragging_ = false; }

void ScrollRect::OnScroll(float steps) {
  auto* c = content.Get();
  if (!c || !vertical) return;
  Vec2 p = c->anchoredPosition();
  p.y -= steps * wheelStep;  // wheel away from the user scrolls towards the top
  c->SetAnchoredPosition(p);
  velocity_ = {};
  Clamp();
}

void ScrollRect::LateUpdate() {
  if (dragging_ || !inertia) return;
  auto* c = content.Get();
  if (!c || (velocity_.x == 0 && velocity_.y == 0)) return;
  float dt = Engine::Get().unscaledDeltaTime();
  c->SetAnchoredPosition(c->anchoredPosition() + velocity_ * dt);
  // The rate is the share of speed left after one second, whatever the frame rate: 0.1 takes 1000
  // down to 100.
  velocity_ = velocity_ * std::pow(decelerationRate, dt);
  // The decay alone only approaches zero, so a crawl below one unit a second is cut off.
  if (velocity_.Length() < 1) velocity_ = {};
  Clamp();
}

}  // namespace engine
