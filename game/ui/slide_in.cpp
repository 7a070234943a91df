/*
 * Each enable kills a running move, jumps to the resting place plus offset and eases back. Awake
 * has to store that place first, since both OnEnable and OnDisable rely on it.
 */
#include "game/ui/slide_in.h"

#include "engine/game_object.h"
#include "engine/tween.h"

void SlideIn::Awake() { home_ = transform().localPosition; }

void SlideIn::OnEnable() {
  engine::Tween::Kill(transform(), false, engine::TweenKind::Move);
  transform().localPosition = home_ + engine::Vec3{offset.x, offset.y, 0};
  engine::Tween::MoveLocal(transform(), home_, duration).SetEase(engine::Ease::OutCubic).SetRealTime();
}

void SlideIn::OnDisable() {
  engine::Tween::Kill(transform(), false, engine::TweenKind::Move);
  transform().localPosition = home_;
}
