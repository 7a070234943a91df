/*
 * Counts real time down from the pop-up's first activation and then shows the hint; the tutorial
 * receives the same span in Awake and counts it separately.
 */
#include "game/progression/description_timer.h"

#include "engine/time.h"
#include "game/progression/guided_tutorial.h"

void DescriptionTimer::Awake() {
  if (engine::GameObject* hint = Description.Get()) hint->SetActive(false);
  GuidedTutorial::popUpExitTime = timer;
}

void DescriptionTimer::Update() {
  timer -= engine::Time::unscaledDeltaTime();
  if (timer > 0) return;
  if (engine::GameObject* hint = Description.Get(); hint && !hint->activeSelf()) hint->SetActive(true);
}
