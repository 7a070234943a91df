/*
 * Turns a press or drag position into a value within the limits and shows it by moving anchors.
 * Pointer input and SetValue both pass through SetValueWithoutNotify, so range, rounding and
 * visuals are handled in one place.
 */
#include "engine/ui/slider.h"

#include <cmath>

#include "engine/event.h"

namespace engine {

float Slider::normalizedValue() const {
  if (maxValue <= minValue) return 0;
  return math::Clamp01((value_ - minValue) / (maxValue - minValue));
}

void Slider::SetValueWithoutNotify(float v) {
  if (!std::isfinite(v)) v = minValue;
  float lo = std::min(minValue, maxValue), hi = std::max(minValue, maxValue);
  v = math::Clamp(v, lo, hi);
  if (wholeNumbers) v = std::round(v);
  value_ = v;
  UpdateVisuals();
}

void Slider::SetValue(float v) {
  float before = value_;
  SetValueWithoutNotify(v);
  // Compares what was stored after clamping and rounding: with whole numbers, a drag from 2.1 to
  // 2.4 stays at 2 and raises no event.
  if (value_ != before) onValueChanged.Invoke(value_);
}

void Slider::SetFromPointer(Vec2 p) {
  if (!IsInteractable()) return;
  auto* rt = GetComponent<RectTransform>();
  if (!rt) return;
  Rect r = rt->screenRect();
  if (r.width <= 0) return;
  float t = math::Clamp01((p.x - r.x) / r.width);
  SetValue(minValue + (maxValue - minValue) * t);
}

void Slider::OnPointerDown(Vec2 p) {
  Selectable::OnPointerDown(p);
  SetFromPointer(p);
}

void Slider::OnDrag(Vec2 p, Vec2) { SetFromPointer(p); }

void Slider::UpdateVisuals() {
  float t = normalizedValue();
  if (auto* f = fillRect.Get()) {
    f->anchorMin = {0, f->anchorMin.y};
    f->anchorMax = {t, f->anchorMax.y};
  }
  if (auto* h = handleRect.Get()) {
    h->anchorMin = {t, h->anchorMin.y};
    h->anchorMax = {t, h->anchorMax.y};
  }
}

}  // namespace engine
