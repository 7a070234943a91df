/*
 * Refreshes speed every frame, though a new value counts only from the next pass.
 */
#include "game/minigames/walker_controller.h"

#include "engine/animator.h"
#include "game/minigames/burger_manager.h"

void WalkerController::Start() {
  // Must precede TrafficLoop::Start, which starts the first pass with this speed.
  speed = BurgerManager::characterTiming;
  if (auto* anim = gameObject()->GetComponentInChildren<engine::Animator>()) anim->SetBool("walk", true);
  TrafficLoop::Start();
}

void WalkerController::Update() { speed = BurgerManager::characterTiming; }
