#include "engine/ui/selectable.h"

#include "engine/engine.h"
#include "engine/ui/button.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/toggle.h"

namespace engine {
namespace {

// Out of line: the at-rest return above it, taken by most buttons most
// frames, then needs none of the easing's register saving.
[[gnu::noinline]] void EasePress(Selectable& s, bool pressed, bool& atRest) {
  // Ease the press scale on real time so a paused game still feels responsive.
  auto* rt = s.GetComponent<RectTransform>();
  if (!rt) return;
  float target = (pressed && s.interactable) ? s.pressedScale : 1.0f;
  float step = Engine::Get().unscaledDeltaTime() * 1.6f;
  rt->pressScale = math::MoveTowards(rt->pressScale, target, step);
  atRest = !pressed && rt->pressScale == 1.0f;
}

}  // namespace

Color Selectable::StateTint() const {
  if (!interactable) return disabledColor;
  return pressed_ ? pressedColor : normalColor;
}

void Selectable::OnPointerDown(Vec2) {
  if (IsInteractable()) pressed_ = true;
}

void Selectable::OnPointerUp(Vec2) { pressed_ = false; }

void Selectable::OnDisable() {
  pressed_ = false;
  if (auto* rt = GetComponent<RectTransform>()) rt->pressScale = 1;
}

void Selectable::LateUpdate() {
  // Released and back at full size, as most buttons are most frames: nothing
  // to ease until the next press.
  if (!pressed_ && atRest_) return;
  EasePress(*this, pressed_, atRest_);
}

void Button::OnPointerClick(Vec2) { Click(); }

void Button::Click() {
  if (IsInteractable()) onClick.Invoke();
}

void Toggle::SetIsOn(bool on) {
  if (on == isOn_) return;
  isOn_ = on;
  ApplyGraphic();
  onValueChanged.Invoke(on);
}

void Toggle::SetIsOnWithoutNotify(bool on) {
  isOn_ = on;
  ApplyGraphic();
}

void Toggle::OnPointerClick(Vec2) {
  if (IsInteractable()) SetIsOn(!isOn_);
}

void Toggle::ApplyGraphic() {
  if (auto* g = graphic.Get()) g->SetEnabled(isOn_);
  if (auto* g = offGraphic.Get()) g->SetEnabled(!isOn_);
}

}  // namespace engine
