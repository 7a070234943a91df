/*
 * Moves a customer's body each frame from the parent's animation parameters, adding hop and droop
 * on top of the walking or breathing motion. Offsets are rebuilt from zero every time, so they
 * cannot pile up.
 */
#include "game/minigames/customer_figure.h"

#include <cmath>

#include "engine/animator.h"
#include "engine/time.h"
#include "engine/transform.h"

void CustomerFigure::Update() {
  engine::Transform* parent = transform().parent();
  engine::Animator* anim = parent ? parent->gameObject()->GetComponent<engine::Animator>() : nullptr;
  if (!anim) return;
  const float dt = engine::Time::deltaTime();
  if (anim->ConsumeTrigger("sevin")) hop_ = 1.2f;
  if (anim->ConsumeTrigger("uzul")) droop_ = 2.0f;
  anim->ConsumeTrigger("getHamburger");
  anim->ConsumeTrigger("eventTrigger");
  float y = 0, tilt = 0;
  if (anim->GetBool("walk")) {
    walkPhase_ += dt * 12.0f;
    y = 0.08f * std::fabs(std::sin(walkPhase_));
    tilt = 4.0f * std::sin(walkPhase_);
  } else {
    // Waiting: a slow breath.
    walkPhase_ += dt * 2.5f;
    y = 0.03f * std::sin(walkPhase_);
  }
  if (hop_ > 0) {
    hop_ -= dt;
    // Over 1.2 seconds the angle runs from 9.36, just under three times pi, down to 0, which gives
    // three hops ending at ground level.
    y += 0.45f * std::fabs(std::sin(hop_ * 7.8f));
  }
  if (droop_ > 0) {
    droop_ -= dt;
    y -= 0.12f;
    tilt += 10.0f * std::sin(droop_ * 14.0f) * (droop_ / 2.0f);
  }
  transform().localPosition = {0, y, 0};
  transform().SetLocalEulerAngles({0, 0, tilt});
}
