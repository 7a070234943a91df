/*
 * Places anchored rectangles inside a parent rectangle and turns a canvas point back into an
 * anchored position. That position is the x and y of the object's localPosition, so writing either
 * one changes both.
 */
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
  // sizeDelta adds to the anchor span: anchors 0 and 1 in a parent 100 wide with -20 give 80,
  // while equal anchors make it the size itself.
  float w = (ax1 - ax0) + sizeDelta.x;
  float h = (ay1 - ay0) + sizeDelta.y;
  // The anchored position places the pivot relative to the pivot-weighted
  // point of the anchor rectangle.
  float px = ax0 + (ax1 - ax0) * pivot.x + pos.x;
  float py = ay0 + (ay1 - ay0) * pivot.y + pos.y;
  return {px - w * pivot.x, py - h * pivot.y, w, h};
}

Vec2 RectTransform::canvasPivot() const { return canvasPivot_; }

// The inverse of the placing in LocalRect, after undoing the parent's offset and scale; a scale of
// 0 counts as 1.
Vec2 RectTransform::AnchoredPositionFor(Vec2 c) const {
  float sx = parentS_.x != 0 ? parentS_.x : 1, sy = parentS_.y != 0 ? parentS_.y : 1;
  Vec2 local{(c.x - parentT_.x) / sx, (c.y - parentT_.y) / sy};
  const Rect& p = parentLocal_;
  float ax0 = p.x + p.width * anchorMin.x, ax1 = p.x + p.width * anchorMax.x;
  float ay0 = p.y + p.height * anchorMin.y, ay1 = p.y + p.height * anchorMax.y;
  return {local.x - (ax0 + (ax1 - ax0) * pivot.x), local.y - (ay0 + (ay1 - ay0) * pivot.y)};
}

}  // namespace engine
