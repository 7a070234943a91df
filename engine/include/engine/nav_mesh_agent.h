#pragma once
// An agent walking on the scene's NavSurface. It moves in the tween phase of
// the frame (after Update and routines, before LateUpdate) by game time,
// keeps its own height (y), and turns toward its motion at angularSpeed.
//
//   agent->speed = 3.5f;
//   agent->SetDestination(target);           // snapped onto the surface
//   if (!agent->pathPending() && agent->remainingDistance() <= agent->stoppingDistance &&
//       (!agent->hasPath() || agent->velocity().SqrLength() <= 0.1f)) Arrived();
//
// Semantics:
// - SetDestination snaps the point onto the surface and asks for a path;
//   pathPending() is true until the search ran (at the latest a few frames
//   later under load). An old path is followed meanwhile.
// - An unreachable destination gives the path to the nearest reachable
//   point (pathStatus() Partial); no surface: SetDestination returns false.
// - Speed builds up and falls off at `acceleration` (units/s^2); with
//   autoBraking the agent slows to stop at stoppingDistance from the end.
//   When it has stopped within stoppingDistance, the path is cleared
//   (hasPath() false, velocity zero, remainingDistance the distance left).
// - remainingDistance(): along the path (x-z); +inf while a first path is
//   pending; 0 (or the last distance left) without a path.
// - isStopped halts the agent at once (velocity zero) and keeps its path. A
//   destination asked for while stopped is planned once the agent may move
//   again (pathPending() until then; the old path stays meanwhile).
// - Disabling or deactivating the agent drops its path and any pending search.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <vector>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "engine/bit_cast.h"
#include "engine/component.h"
#include "engine/math.h"
#include "engine/nav_surface.h"
#include "engine/transform.h"

namespace engine {

class NavMeshAgent : public Component {
 public:
  NavMeshAgent() = default;
  NavMeshAgent(const NavMeshAgent& o)
      : Component(o),
        speed(o.speed),
        acceleration(o.acceleration),
        angularSpeed(o.angularSpeed),
        stoppingDistance(o.stoppingDistance),
        autoBraking(o.autoBraking),
        updateRotation(o.updateRotation),
        isStopped(o.isStopped) {}

  float speed = 3.5f;
  float acceleration = 8;
  float angularSpeed = 120;  // degrees per second
  float stoppingDistance = 0;
  bool autoBraking = true;
  bool updateRotation = true;
  bool isStopped = false;

  bool SetDestination(Vec3 target);
  Vec3 destination() const { return destination_; }
  // Puts the agent on the surface point nearest `position` (x-z; y as given),
  // dropping its path. False without a surface.
  bool Warp(Vec3 position);
  void ResetPath();

  bool pathPending() const { return pending_; }
  bool hasPath() const { return hasPath_; }
  NavPathStatus pathStatus() const { return status_; }
  // Inline: every agent's user asks for it every frame.
  float remainingDistance() const {
    if (!hasPath_) return pending_ ? std::numeric_limits<float>::infinity() : lastRemaining_;
    const Vec3 p = transform().position();
    const float dx = p.x - cornerAt_.x, dz = p.z - cornerAt_.z;
    return std::sqrt(dx * dx + dz * dz) + cornerTail_;
  }
  Vec3 velocity() const { return velocity_; }
  // The corner the agent is heading for (its position without a path).
  Vec3 steeringTarget() const;
  Vec3 nextCorner() const { return steeringTarget(); }
  // Remaining corners, from the agent's position to the end.
  std::vector<Vec3> corners() const;
  bool isOnNavMesh() const;

  void OnEnable() override;
  void OnDisable() override;

 private:
  friend class NavSurface;
  // Inline: a standing crowd has nothing to move, and would pay the whole
  // step's entry and exit for that every frame.
  void Move(float dt) {
    if (!hasPath_ || isStopped) {
      velocity_ = {};
      currentSpeed_ = 0;
      return;
    }
    if (!StepStraight(dt)) MoveAlong(dt);
  }
  // Nearly every frame of a walking agent is one straight step towards the
  // corner ahead: this does that frame here, in the surface's loop, and
  // leaves every other one (a parent to move under, braking to a stop, a
  // corner reached) to MoveAlong, answering false before it changed anything.
  // The arithmetic is MoveAlong's, operation for operation, so both give the
  // same bits (where a value is known, as noted).
  bool StepStraight(float dt) {
    Transform& t = transform();
    if (t.parent()) return false;
    const float px = t.localPosition.x, pz = t.localPosition.z;
    // The remaining distance's first leg is the length of this step's
    // segment: the same squares, summed in the same order.
    const float sx = cornerAt_.x - px, sz = cornerAt_.z - pz;
    const float len = math::Sqrt(sx * sx + sz * sz);
    const float remaining = len + cornerTail_;
    if (!(remaining > stoppingDistance)) return false;
    // At its cruising speed, with the settings it was worked out for and
    // short of the braking distance, the speed rule gives the agent's speed
    // back: a few compares tell that (see KeepCruise). Without autoBraking
    // the distance does not matter, but an agent that does not brake is
    // rare enough to take the rule near the end instead of a test each step.
    float now = currentSpeed_;
    const bool settingsKept = CruiseSettingsKept();
    if (!settingsKept || BitCast<uint32_t>(now) != BitCast<uint32_t>(cruiseSpeed_) || !(remaining >= cruiseFrom_)) {
      if (!settingsKept) KeepCruise();
      const float accel = math::AtLeastZero(acceleration);
      float target = math::AtLeastZero(speed);
      if (autoBraking) target = math::Min(target, BrakingSpeed(accel, remaining));
      now = math::MoveTowards(currentSpeed_, target, accel * dt);
    }
    const float step = now * dt;
    if (!(step > 0 && step < len && len > 1e-6f)) return false;
    // The direction's y, 0 / len, is +0 for every len past that test, and
    // so is the velocity's, +0 * now (dt > 0, so now > 0). A sum of squares
    // with +0 added is the same sum.
    const float dx = sx / len, dz = sz / len;
    currentSpeed_ = now;
    t.localPosition.x = px + dx * step;  // the height stays
    t.localPosition.z = pz + dz * step;
    velocity_ = {dx * now, 0, dz * now};
    // Nearly every step finds the facing settled, which alone rules out a
    // turn: that test goes first, the rest is asked only of a turning agent.
    if (!FacingSettled(dx, dz, t.localRotation)) TurnOnStraight(dx, dz, dt);
    return true;
  }
  // Along a straight run the wanted facing stays the same: once reached,
  // there is nothing to turn until the direction changes or another writer
  // turned the object. A reached facing is never NaN, so equal bits mean
  // equal values, and the value compare is left for signed zeros. Both
  // directions are flat (y +0), and the y term could change only the sign
  // of a zero, which the compare does not see. Without a reached facing the
  // direction kept is zero, which no direction passes.
  bool FacingSettled(float dx, float dz, const Quat& now) const {
    return dx * reachedDir_.x + dz * reachedDir_.z > 0.999999f &&
           (std::memcmp(&now, &turnedTo_, sizeof(Quat)) == 0 || now == turnedTo_);
  }
  // The rest of the straight step's turn test, out of line: the direction
  // comes as its two flat parts, so the loop builds no Vec3 for a call it
  // seldom makes.
  void TurnOnStraight(float dx, float dz, float dt);
  void Turn(Vec3 dir, Quat now, float dt);
  void MoveAlong(float dt);
  // The speed that stops the agent at stoppingDistance from the end, for
  // `accel` at least 0 and `remaining` past stoppingDistance (so the root's
  // argument is never negative and the root is std::sqrt's).
  float BrakingSpeed(float accel, float remaining) const {
    return math::Sqrt(2 * accel * (remaining - stoppingDistance));
  }
  // Whether speed, acceleration, angularSpeed and stoppingDistance (side by
  // side) keep the bits KeepCruise last saw.
  bool CruiseSettingsKept() const {
#if defined(__SSE2__)
    const __m128i now = _mm_loadu_si128(reinterpret_cast<const __m128i*>(&speed));
    const __m128i kept = _mm_load_si128(reinterpret_cast<const __m128i*>(cruiseSettings_));
    return _mm_movemask_epi8(_mm_cmpeq_epi32(now, kept)) == 0xFFFF;
#else
    return std::memcmp(&speed, &cruiseSettings_[0], sizeof(float)) == 0 &&
           std::memcmp(&acceleration, &cruiseSettings_[1], sizeof(float)) == 0 &&
           std::memcmp(&angularSpeed, &cruiseSettings_[2], sizeof(float)) == 0 &&
           std::memcmp(&stoppingDistance, &cruiseSettings_[3], sizeof(float)) == 0;
#endif
  }
  // Works out, for the settings as they are, the speed the agent cruises at
  // and the remaining distance from which braking leaves that speed alone.
  void KeepCruise();
  // Takes the corners by swapping them in: `corners` is left with the old
  // path's storage, for the next plan to reuse.
  void TakePath(NavPathStatus status, std::vector<Vec3>& corners);

  // Read every frame by the agent and its users: kept together, next to the
  // public settings, so a frame touches as few cache lines as it can.
  bool pending_ = false;
  bool hasPath_ = false;
  bool queued_ = false;
  bool registered_ = false;
  Vec3 velocity_;
  float currentSpeed_ = 0;
  // The corner being approached and the path's length from it to the end,
  // kept beside the agent: the remaining distance is asked every frame.
  Vec3 cornerAt_;
  float cornerTail_ = 0;
  size_t corner_ = 0;  // index of the corner being approached
  float lastRemaining_ = 0;
  // What KeepCruise worked out, and the settings it did so for. An agent at
  // cruiseSpeed_ keeps it while remainingDistance() >= cruiseFrom_ (with or
  // without autoBraking). -1 is no speed an agent has: nothing worked out.
  alignas(16) float cruiseSettings_[4] = {};
  float cruiseSpeed_ = -1;
  float cruiseFrom_ = std::numeric_limits<float>::infinity();

  Vec3 destination_;
  bool hasDestination_ = false;
  bool everHadPath_ = false;
  NavPathStatus status_ = NavPathStatus::Invalid;
  std::vector<Vec3> path_;   // x-z points at the surface height
  std::vector<float> tail_;  // per corner: the path's length from it to the end
  void SetCorner(size_t i) {
    corner_ = i;
    if (i < path_.size()) {
      cornerAt_ = path_[i];
      cornerTail_ = tail_[i];
    }
  }
  // Turning: the direction last turned towards if the facing got there, else zero.
  Vec3 reachedDir_;
  Quat turnedTo_;  // the rotation last set; another writer makes the agent turn again
  bool wantKept_ = false;
  Vec3 wantFor_;  // the direction want_ faces
  Quat want_;
  uint64_t requestId_ = 0;  // new for every destination asked for
};

}  // namespace engine
