#pragma once
// Base of the pressable widgets: the interactable flag and the look of the
// normal, pressed and disabled states. The state tint multiplies the colour
// of every graphic on the object and below it, and a pressed widget shrinks
// slightly (pressedScale) and springs back on release.
#include "engine/component.h"
#include "engine/math.h"
#include "engine/ui/pointer_handler.h"

namespace engine {

class Selectable : public Component, public PointerHandler {
 public:
  bool interactable = true;
  Color normalColor = Color::White();
  Color pressedColor = Color::Rgb(0xd8d8d8);
  Color disabledColor = Color{0.62f, 0.62f, 0.66f, 1.0f};
  float pressedScale = 0.94f;

  bool pressed() const { return pressed_; }
  bool IsInteractable() const { return interactable && isActiveAndEnabled(); }
  // The tint of the current state (interactable, pressed).
  Color StateTint() const;

  bool WantsPress() const override { return true; }
  void OnPointerDown(Vec2) override;
  void OnPointerUp(Vec2) override;
  void OnDisable() override;
  void LateUpdate() override;

 protected:
  bool pressed_ = false;
  bool atRest_ = false;  // released with its press scale back at 1
};

}  // namespace engine
