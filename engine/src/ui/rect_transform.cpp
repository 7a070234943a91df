#include "engine/ui/rect_transform.h"

#include "engine/game_object.h"
#include "engine/transform.h"

namespace engine {

Vec2 RectTransform::anchoredPosition() const {
  Vec3 p = gameObject()->transform().localPosition;
  return {p.x, p.y};
}

void RectTransform::SetAnchoredPosition(Vec2 p) {
  Vec3& lp = gameObject()->transform().localPosition;
  lp.x = p.x;
  lp.y = p.y;
}

Rect RectTransform::LocalRect(const Rect& parent, Vec2 aMin, Vec2 aMax, Vec2 pivot, Vec2 sizeDelta, Vec2 pos) {
  float ax0 = parent.x + parent.width * aMin.x, ax1 = parent.x + parent.width * aMax.x;
  float ay0 = parent.y + parent.height * aMin.y, ay1 = parent.y + parent.height * aMax.y;
  float w = (ax1 - ax0) + sizeDelta.x;
  float h = (ay1 - ay0) + sizeDelta.y;
  // The anchored position places the pivot relative to the pivot-weighted
  // point of the anchor rectangle.
  float px = ax0 + (ax1 - ax0) * pivot.x + pos.x;
  float py = ay0 + (ay1 - ay0) * pivot.y + pos.y;
  return {px - w * pivot.x, py - h * pivot.y, w, h};
}

}  // namespace engine
