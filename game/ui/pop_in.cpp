#include "game/ui/pop_in.h"

#include "engine/game_object.h"
#include "engine/tween.h"

void PopIn::OnEnable() {
  engine::Tween::Kill(transform(), false, engine::TweenKind::Scale);
  transform().localScale = {startScale, startScale, 1};
  engine::Tween::Scale(transform(), engine::Vec3{1, 1, 1}, duration).SetEase(engine::Ease::OutBack).SetRealTime();
}

// A card hidden halfway through its pop comes back at full size next time.
void PopIn::OnDisable() {
  engine::Tween::Kill(transform(), false, engine::TweenKind::Scale);
  transform().localScale = {1, 1, 1};
}
