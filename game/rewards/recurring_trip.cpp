/*
 * Update counts the wait down and calls Depart, RunLeg chains the legs by letting each tween's
 * completion start the next, and Arrive hides the traveller and draws a new wait.
 */
#include "game/rewards/recurring_trip.h"

#include "engine/random.h"
#include "engine/time.h"
#include "engine/tween.h"

void RecurringTrip::Update() {
  if (onTrip_) return;
  wait -= engine::Time::deltaTime();
  if (wait <= 0) Depart();
}

void RecurringTrip::Depart() {
  engine::GameObject* t = traveller.Get();
  if (onTrip_ || !t) return;
  onTrip_ = true;
  engine::Tween::Kill(*t);
  t->transform().SetPosition(start);
  t->SetActive(true);
  if (onDeparture) onDeparture();
  RunLeg(0);
}

void RecurringTrip::RunLeg(size_t index) {
  engine::GameObject* t = traveller.Get();
  // With two legs, index 2 ends the trip; an empty list ends it right after onDeparture.
  if (!t || index >= legs.size()) {
    Arrive();
    return;
  }
  const Leg& leg = legs[index];
  engine::Tween::Move(t->transform(), leg.to, leg.seconds)
      .SetEase(leg.ease)
      .OnComplete([ref = engine::Ref<RecurringTrip>(this), index] {
        if (RecurringTrip* trip = ref.Get()) trip->RunLeg(index + 1);
      });
}

void RecurringTrip::Arrive() {
  if (engine::GameObject* t = traveller.Get()) t->SetActive(false);
  onTrip_ = false;
  wait = engine::Random::Range(minWait, maxWait);
}
