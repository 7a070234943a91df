/*
 * Walks a pedestrian to the station on its navigation agent, lets a held pointer hurry it, and
 * takes it out of the scene when it goes in. Update, Tap and the trigger callbacks name a target
 * through MoveTo, and ApplyDestination hands the latest one to the agent. Flags set by the
 * triggers steer later Updates. OnEnable and OnDisable keep the crowd manager's list in step with
 * activation. The queue manager supplies station room, line slots and key points, and may be
 * absent.
 */
#include "game/simulation/pedestrian_movement.h"

#include <algorithm>
#include <cmath>

#include "engine/animator.h"
#include "engine/collider.h"
#include "engine/game_object.h"
#include "engine/nav_mesh_agent.h"
#include "engine/nav_surface.h"
#include "engine/random.h"
#include "engine/time.h"
#include "game/core/game_handler.h"
#include "game/core/new_city_model.h"
#include "game/feedback/vibration_manager.h"
#include "game/simulation/active_city.h"
#include "game/simulation/crowd_manager.h"
#include "game/simulation/pointer_ray.h"
#include "game/simulation/queue_manager.h"
#include "game/simulation/safety_bonus.h"

void PedestrianMovement::Awake() {
  ++awakened;
  agent_ = GetComponent<engine::NavMeshAgent>();
  animator_ = gameObject()->GetComponentInChildren<engine::Animator>(true);
}

void PedestrianMovement::Start() {
  // The period is drawn once per walker, so walkers that start together do not change their idle
  // pose in step.
  const float period = engine::Random::Range(1.0f, 5.0f);
  InvokeRepeating("RandomIdleAnimation", engine::Random::Range(0.0f, 3.0f), period, [this] { RandomIdleAnimation(); });
  if (QueueManager* queue = QueueManager::instance.Get()) queue->FireUpdateQueueEvent();
}

void PedestrianMovement::RandomIdleAnimation() {
  if (animator_) animator_->SetInteger("idleNo", engine::Random::Range(0, 9));
}

// Without an active city this returns the current initialSpeed, so the last known speed stays in
// force.
float PedestrianMovement::WalkingSpeed() const {
  const NewCityModel* city = ActiveCity();
  return city ? city->People->SpeedCurrentVal() : initialSpeed;
}

void PedestrianMovement::OnEnable() {
  if (CrowdManager* crowd = CrowdManager::instance.Get()) crowd->ActivePeople.emplace_back(gameObject());
  initialSpeed = WalkingSpeed();
  runSpeed = 3 * initialSpeed;
  isRunning = false;
  goingToLinePos = false;
  isPatrolling = false;
  // Forgetting the old request makes ApplyDestination ask the agent again, even for the target it
  // had before it was deactivated.
  hasRequested_ = false;
  if (agent_) agent_->speed = initialSpeed;
  MoveTo(kFirstDestination);
  ApplyDestination();
}

void PedestrianMovement::OnDisable() {
  if (CrowdManager* crowd = CrowdManager::instance.Get()) crowd->RemoveActive(gameObject());
  hasRequested_ = false;
  hasWanted_ = false;
}

engine::Vec3 PedestrianMovement::SetRandomPatrolPoint(engine::Vec3 origin, float radius) const {
  // A uniform point of the ball, by rejection from its cube.
  engine::Vec3 offset;
  // The ball fills about 52% of its cube, so 16 misses in a row are very rare. If they happen, the
  // last offset is kept and may lie up to 1.73 radii from the origin.
  for (int i = 0; i < 16; ++i) {
    offset = {engine::Random::Range(-1.0f, 1.0f), engine::Random::Range(-1.0f, 1.0f),
              engine::Random::Range(-1.0f, 1.0f)};
    if (offset.SqrLength() <= 1) break;
  }
  engine::Vec3 point = origin + offset * radius;
  engine::NavHit hit;
  if (engine::NavSurface::Get().SamplePosition(point, radius, hit))
    point = hit.position;
  else
    point = origin;
  return {point.x, 0.5f, point.z};
}

// Only records the target. The last call before ApplyDestination wins, so several steps of one
// frame can name a target at the cost of a single path request.
void PedestrianMovement::MoveTo(engine::Vec3 position) {
  wanted_ = position;
  hasWanted_ = true;
}

void PedestrianMovement::MoveTo(engine::Vec3 position, float speed) {
  MoveTo(position);
  if (agent_) agent_->speed = speed;
}

void PedestrianMovement::ApplyDestination() {
  if (!agent_ || !hasWanted_) return;
  if (hasRequested_ && requested_ == wanted_ && (agent_->hasPath() || agent_->pathPending())) return;
  requested_ = wanted_;
  // A refused request leaves hasRequested_ false, so the next call tries again even though the
  // target has not changed.
  hasRequested_ = agent_->SetDestination(wanted_);
}

void PedestrianMovement::Update() {
  if (!agent_) return;
  engine::NavMeshAgent& agent = *agent_;
  QueueManager* queue = QueueManager::instance.Get();
  const float dt = engine::Time::deltaTime();

  initialSpeed = WalkingSpeed();
  runSpeed = 3 * initialSpeed;

  if (!wasInStation && PointerRay::HeldHitNear(transform().position(), kTapReach)) Tap();

  // Speed falls evenly from runSpeed to initialSpeed: with 6, 2 and a duration of 2 it loses 2 per
  // second and is back after two seconds. The last step may land slightly below initialSpeed; the
  // next frame ends the run and restores the exact value.
  if (isRunning) {
    if (agent.speed > initialSpeed)
      agent.speed -= dt * (runSpeed - initialSpeed) / slowDownDuration;
    else
      isRunning = false;
  }
  if (!isRunning) agent.speed = initialSpeed;

  // Arrival.
  if (!agent.pathPending() && agent.remainingDistance() <= agent.stoppingDistance &&
      (!agent.hasPath() || agent.velocity().SqrLength() == 0)) {
    // The patrol point is drawn around where the walker now stands, not around a fixed centre. It
    // is the final target only without a queue manager; otherwise the station position below
    // replaces it.
    if (isPatrolling) {
      if (agent.speed != initialSpeed) agent.speed = initialSpeed;
      MoveTo(SetRandomPatrolPoint(transform().position(), kPatrolRadius));
    }
    goingToLinePos = false;
  }

  // Turning: slow into sharp corners, quick on the straight.
  turnAngle = 0;
  if (agent.hasPath()) {
    const engine::Vec3 forward = transform().forward();
    const engine::Vec3 toCorner = agent.nextCorner() - transform().position();
    const float lf = forward.Length(), lc = toCorner.Length();
    if (lf > 1e-6f && lc > 1e-6f) {
      // Rounding can push the cosine just past 1 or -1, where acos would return NaN and spoil the
      // acceleration.
      const float c = std::clamp(engine::Vec3::Dot(forward, toCorner) / (lf * lc), -1.0f, 1.0f);
      turnAngle = std::acos(c) * engine::kRad2Deg;
    }
    const float a = turnAngle * agent.speed;
    // At speed 2 a corner 90 degrees off gives 180 and one 5 degrees off gives 10. An exact zero
    // would leave the agent unable to pick up speed, hence the 20.
    agent.acceleration = a == 0 ? 20 : a;
  }

  // The line in front of the station, where it has slots.
  if (queue) {
    const auto& slots = queue->positionList;
    // The empty test has to come first, since front() on an empty list is undefined.
    if (!slots.empty() && engine::Vec3::Distance(transform().position(), slots.front()) < kSlotReach &&
        queue->CanAddToStation())
      goingToLinePos = false;
    // The number already in line is the index of the next free slot: with three waiting it is
    // slots[3], the fourth. The bound check below covers a line longer than its slots.
    const size_t slot = queue->pedsInLineList.size();
    if (goingToLinePos && queue->CanAddToLine() && slot < slots.size()) MoveTo(slots[slot]);
    MoveTo(queue->PointPosition(queue->StationPosition));
  }
  ApplyDestination();

  if (animator_) animator_->SetFloat("Speed_f", agent.velocity().Length());
}

void PedestrianMovement::Tap() {
  if (VibrationManager* haptics = VibrationManager::instance.Get()) haptics->TriggerSelection();
  // Tap runs every frame while the pointer is held near. Clearing the flag after a payment limits
  // it to one per entry into the zone; a refused payment keeps the flag for a later tap.
  if (isInDangerZone && SafetyBonus::Pay()) isInDangerZone = false;
  if (agent_) agent_->speed = runSpeed;
  isRunning = true;
  if (QueueManager* queue = QueueManager::instance.Get()) MoveTo(queue->PointPosition(queue->entrancePosition));
}

void PedestrianMovement::OnTriggerEnter(engine::Collider& other) {
  engine::GameObject* volume = other.gameObject();
  if (!volume || !gameObject()->activeInHierarchy()) return;
  QueueManager* queue = QueueManager::instance.Get();
  if (volume->CompareTag("Player")) {
    if (agent_) agent_->isStopped = true;
  } else if (volume->CompareTag("Entrance")) {
    if (queue && queue->CanAddToLine())
      goingToLinePos = true;
    else
      isPatrolling = true;
  } else if (volume->CompareTag("Bus")) {
    if (wasInStation) {
      wasInStation = false;
      isPatrolling = true;
      gameObject()->SetActive(false);
    }
  } else if (volume->CompareTag("StationEnter")) {
    if (!queue) return;
    if (!queue->CanAddToStation() || isPatrolling) {
      MoveTo(queue->PointPosition(queue->entrancePosition));
      ApplyDestination();
      return;
    }
    wasInStation = true;
    // The count goes up before the event fires, so listeners read the new number.
    if (NewCityModel* city = ActiveCity()) city->Station->CurrentPeopleCountInStation += 1;
    gameObject()->SetActive(false);
    queue->FireUpdateQueueEvent();
  } else if (volume->CompareTag("DangerZone")) {
    isInDangerZone = true;
  }
}

void PedestrianMovement::OnTriggerExit(engine::Collider& other) {
  engine::GameObject* volume = other.gameObject();
  if (!volume) return;
  if (volume->CompareTag("Player")) {
    if (agent_) agent_->isStopped = false;
  } else if (volume->CompareTag("DangerZone")) {
    isInDangerZone = false;
  }
}
