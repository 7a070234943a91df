/*
 * Runs the courier's round as a small state machine: reward events send and recall him, Update
 * detects arrivals by distance, and two coroutines time the way home. BackStatus tells Update
 * which end to watch for, and pending_ holds the one timed return that may be running.
 */
#include "game/simulation/courier.h"

#include "engine/animator.h"
#include "engine/engine.h"
#include "engine/input.h"
#include "engine/nav_mesh_agent.h"
#include "engine/ui/ui.h"
#include "game/rewards/reward_events.h"
#include "game/simulation/pointer_ray.h"

void Courier::Awake() {
  agent_ = GetComponent<engine::NavMeshAgent>();
  animator_ = gameObject()->GetComponentInChildren<engine::Animator>(true);
  // A duplicate leaves before registered_ is set, so its OnDestroy touches neither the instance
  // nor the connections.
  if (instance && !(instance == this)) {
    engine::Destroy(gameObject());
    return;
  }
  instance = this;
  registered_ = true;
  // The handler captures nothing and looks the courier up when the event fires, so it does nothing
  // once the instance is cleared.
  sent_ = RewardEvents::OnCourierSent.Connect([] {
    if (Courier* c = instance.Get()) c->go();
  });
  recalled_ = RewardEvents::OnCourierRecalled.Connect([] {
    if (Courier* c = instance.Get()) c->TurnBack();
  });
}

void Courier::OnDestroy() {
  if (!registered_) return;
  if (instance == this) instance.Clear();
  sent_.Disconnect();
  recalled_.Disconnect();
}

void Courier::Start() {
  SetBool("Yurume", true);
  SetBool("Bekle", false);
  BackStatus = false;
  SetOffer(false);
}

void Courier::SetOffer(bool offers) {
  offersReward_ = offers;
  if (engine::GameObject* marker = RewardMarker.Get(); marker && marker->activeSelf() != offers)
    marker->SetActive(offers);
}

void Courier::SetBool(const char* name, bool value) {
  if (animator_) animator_->SetBool(name, value);
}

void Courier::Head(const engine::Ref<engine::GameObject>& point) {
  if (agent_ && point) agent_->SetDestination(point->transform().position());
}

void Courier::go() {
  // Stopping the pending return first keeps its later Head(StartPos) from overriding the new
  // destination.
  if (pending_) StopCoroutine(pending_);
  pending_ = 0;
  BackStatus = false;
  Head(EndPos);
  SetBool("Yurume", true);
  SetBool("Bekle", false);
  SetOffer(true);
}

void Courier::Update() {
  const engine::Vec3 here = transform().position();
  if (offersReward_ && onTapped && engine::Input::GetMouseButtonDown(0) && !engine::UI::IsPointerOverUI() &&
      PointerRay::HeldHitNear(here, kTapReach))
    onTapped();
  auto near = [&](const engine::Ref<engine::GameObject>& point) {
    return point && engine::Vec3::Distance(here, point->transform().position()) < kArrivalRadius;
  };
  // Each arrival flips BackStatus, so standing inside the radius does not trigger the same branch
  // again on the next frame.
  if (BackStatus && near(StartPos)) {
    SetBool("Bekle", true);
    SetBool("GeriDon", false);
    SetBool("CantaBirakma", false);
    BackStatus = false;
  } else if (!BackStatus && near(EndPos)) {
    BackStatus = true;
    SetBool("Yurume", false);
    SetBool("CantaBirakma", true);
    if (pending_) StopCoroutine(pending_);
    pending_ = StartCoroutine(GoBack());
  }
}

// With waits of 15 s and 1 s he heads home 16 s after arriving. Clearing pending_ last records
// that no return is left to stop.
engine::Routine Courier::GoBack() {
  BackStatus = true;
  co_await engine::WaitForSeconds{kBagDownSeconds};
  StartTurningHome();
  co_await engine::WaitForSeconds{kTurnSeconds};
  Head(StartPos);
  pending_ = 0;
}

engine::Routine Courier::TurnBackHome() {
  BackStatus = true;
  StartTurningHome();
  co_await engine::WaitForSeconds{kTurnSeconds};
  Head(StartPos);
  pending_ = 0;
}

void Courier::StartTurningHome() {
  SetBool("GeriDon", true);
  SetBool("CantaBirakma", false);
  SetOffer(false);
}

void Courier::TurnBack() {
  if (!gameObject()->activeInHierarchy()) return;
  if (pending_) StopCoroutine(pending_);
  pending_ = StartCoroutine(TurnBackHome());
}
