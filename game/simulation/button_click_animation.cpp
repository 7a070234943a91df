/*
 * Plays a scale punch on each click of the button found in Start, and removes the handler in
 * OnDestroy.
 */
#include "game/simulation/button_click_animation.h"

#include "engine/game_object.h"
#include "engine/tween.h"
#include "engine/ui/button.h"

void ButtonClickAnimation::Awake() { scale_ = transform().localScale; }

void ButtonClickAnimation::Start() {
  engine::Button* button = GetComponent<engine::Button>();
  if (!button) return;
  button_ = button;
  button->onClick.Add(this, [this] { OnClick(); });
}

void ButtonClickAnimation::OnDestroy() {
  if (engine::Button* button = button_.Get()) button->onClick.Remove(this);
}

void ButtonClickAnimation::OnClick() {
  engine::Tween::Kill(transform(), false, engine::TweenKind::Scale);
  // Restoring the stored scale first keeps rapid clicks from building on a half-finished punch.
  transform().localScale = scale_;
  engine::Tween::PunchScale(transform(), scale_ * (kSqueeze - 1), kDuration);
}
