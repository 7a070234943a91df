/*
 * Flips targetObj between shown and hidden with a single timer, taking the object's own active
 * flag as the current phase, so a SetActive from elsewhere also changes which duration the timer
 * is measured against.
 */
#include "game/rewards/randomly_repeat_activate.h"

#include "engine/random.h"
#include "engine/time.h"

float RandomlyRepeatActivate::NewActiveDuration() const {
  return engine::Random::Range(minActiveDuration, maxActiveDuration);
}

float RandomlyRepeatActivate::NewInactiveDuration() const {
  return engine::Random::Range(minInactiveDuration, maxInactiveDuration);
}

void RandomlyRepeatActivate::Start() {
  currentActiveDuration = NewActiveDuration();
  currentInactiveDuration = NewInactiveDuration();
  timer = 0;
  if (engine::GameObject* t = targetObj.Get()) t->SetActive(false);
}

void RandomlyRepeatActivate::Update() {
  engine::GameObject* target = targetObj.Get();
  if (!target) return;
  if (target->activeSelf() && timer >= currentActiveDuration) {
    timer = 0;
    currentActiveDuration = NewActiveDuration();
    target->SetActive(false);
  } else if (!target->activeSelf() && timer >= currentInactiveDuration) {
    timer = 0;
    currentInactiveDuration = NewInactiveDuration();
    target->SetActive(true);
  } else {
    // The frame that flips adds no time, so a new phase starts counting from 0 on the next frame.
    timer += engine::Time::unscaledDeltaTime();
  }
}
