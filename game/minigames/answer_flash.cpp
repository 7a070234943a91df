/*
 * Polls the animator for its trigger and, when it fires, grows the picture from nothing to full
 * size in 0.25 s. The picture stays opaque for the first 0.45 s and fades over the next 0.45 s,
 * half of kShowSeconds each.
 */
#include "game/minigames/answer_flash.h"

#include "engine/animator.h"
#include "engine/game_object.h"
#include "engine/tween.h"
#include "engine/ui/image.h"

void AnswerFlash::Update() {
  engine::Animator* a = gameObject()->GetComponent<engine::Animator>();
  if (!a || !a->ConsumeTrigger("a")) return;
  engine::Image* picture = gameObject()->GetComponentInChildren<engine::Image>(true);
  if (!picture) return;
  // A scale tween still running from an earlier flash would compete with the new one.
  engine::Tween::Kill(transform());
  transform().localScale = engine::Vec3::Zero();
  picture->color.a = 1.0f;
  engine::Tween::Scale(transform(), 1.0f, 0.25f);
  // The fade can outlast the picture, so the callback looks it up through the handle on each step.
  engine::Ref<engine::Image> ref(picture);
  engine::Tween::Value(1.0f, 0.0f, kShowSeconds * 0.5f, [ref](float v) {
    if (engine::Image* i = ref.Get()) i->color.a = v;
  }).SetDelay(kShowSeconds * 0.5f);
}
