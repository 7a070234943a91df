#pragma once
// The older walking passenger, who queues in a line in front of the
// station instead of a waiting area. Activated, it walks toward the
// station's StationPosition at the passengers' walking speed (re-read every
// frame); entering the "StationEnter" volume with room in the station, it
// disappears into the station (the station record counts it). Holding the
// pointer on it makes it run at three times its walking speed toward the
// entrance, slowing back over slowDownDuration, and pays the safety bonus
// inside a "DangerZone".
//
// The line: slots come from QueueManager::positionList. A pedestrian only
// walks to a slot that exists; with no slots (the city builds none) the
// line is simply not used. Every frame the destination ends up being the
// station position, as it always was for this walker, so the patrol and
// line steps decide its speed and flags but not where it finally heads.
//
// Movement is the object's NavMeshAgent; "idleNo" and "Speed_f" go to its
// Animator when it has one.
#include <cstdint>

#include "engine/component.h"
#include "engine/handle.h"
#include "engine/math.h"

namespace engine {
class Animator;
class NavMeshAgent;
}  // namespace engine

class PedestrianMovement : public engine::Component {
 public:
  static constexpr float kTapReach = 4;
  static constexpr float kPatrolRadius = 40;
  static constexpr float kSlotReach = 0.9f;
  static constexpr engine::Vec3 kFirstDestination{10, 0, 20};

  float initialSpeed = 2;
  float runSpeed = 6;
  float slowDownDuration = 2;
  bool isPatrolling = true;
  bool isInDangerZone = false;
  bool wasInStation = false;
  bool isRunning = false;
  bool goingToLinePos = false;
  float turnAngle = 0;

  PedestrianMovement() = default;
  PedestrianMovement(const PedestrianMovement&) = default;

  // Goes up with every walker's Awake (a walker is found in the scene only
  // once awake): a list of the walkers stays whole while it is unchanged.
  static inline uint64_t awakened = 0;

  void Awake() override;
  void Start() override;
  void OnEnable() override;
  void OnDisable() override;
  void Update() override;
  void OnTriggerEnter(engine::Collider& other) override;
  void OnTriggerExit(engine::Collider& other) override;

  // A random point within `radius` of `origin`, moved onto the walkable
  // surface (within `radius`), as (x, 0.5, z). `origin` when no surface
  // point is that near.
  engine::Vec3 SetRandomPatrolPoint(engine::Vec3 origin, float radius) const;
  void MoveTo(engine::Vec3 position);
  void MoveTo(engine::Vec3 position, float speed);
  void RandomIdleAnimation();

  engine::NavMeshAgent* agent() const { return agent_; }

 private:
  float WalkingSpeed() const;
  void Tap();
  // Asks the agent for the frame's final destination once, and only when it
  // changed or the agent lost its path: a path search every frame per
  // walker would be wasted on the same point.
  void ApplyDestination();

  engine::NavMeshAgent* agent_ = nullptr;
  engine::Animator* animator_ = nullptr;
  engine::Vec3 wanted_;
  bool hasWanted_ = false;
  engine::Vec3 requested_;
  bool hasRequested_ = false;
};
