/*
 * Places the hand anew each frame from the target bin's position; with neither parameter set it
 * stays where it was.
 */
#include "game/minigames/tutorial_hand_pointer.h"

#include <cmath>

#include "engine/animator.h"
#include "engine/transform.h"

void TutorialHandPointer::Update() {
  auto* anim = GetComponent<engine::Animator>();
  if (!anim) return;
  // "b" is tested first and wins when both are set.
  engine::GameObject* target = anim->GetBool("b") ? meatBin.Get() : anim->GetBool("a") ? breadBin.Get() : nullptr;
  if (!target) return;
  const float t = static_cast<float>(anim->time()) * 2.0f * 3.14159265f;
  transform().SetPosition(target->transform().position() + engine::Vec3{0.35f, 1.6f + 0.25f * std::sin(t), -0.3f});
}
