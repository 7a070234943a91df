#pragma once
// A horizontal slider from left to right. Pressing or dragging on it sets the
// value from the pointer position. fillRect is stretched to the value,
// handleRect is moved to it (both optional children).
#include "engine/event.h"
#include "engine/handle.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/selectable.h"

namespace engine {

class Slider : public Selectable {
 public:
  float minValue = 0, maxValue = 1;
  bool wholeNumbers = false;
  Ref<RectTransform> fillRect;
  Ref<RectTransform> handleRect;
  Event<float> onValueChanged;

  float value() const { return value_; }
  float normalizedValue() const;
  void SetValue(float v);  // clamped; notifies on change
  void SetValueWithoutNotify(float v);

  bool WantsDrag() const override { return true; }
  void OnPointerDown(Vec2 p) override;
  void OnBeginDrag(Vec2) override {}
  void OnDrag(Vec2 p, Vec2) override;
  void OnEnable() override { UpdateVisuals(); }

 private:
  void SetFromPointer(Vec2 p);
  void UpdateVisuals();
  float value_ = 0;
};

}  // namespace engine
