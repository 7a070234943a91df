#include "engine/nav_mesh_agent.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstring>
#include <limits>

#include "engine/engine.h"
#include "engine/game_object.h"
#include "engine/log.h"

namespace engine {
namespace {

float FlatDistance(Vec3 a, Vec3 b) {
  float dx = a.x - b.x, dz = a.z - b.z;
  return std::sqrt(dx * dx + dz * dz);
}

bool SurfaceReady(const NavSurface& s) {
  if (s.configured()) return true;
  static bool warned = false;
  if (!warned) Log::Warning("a navigation agent was used in a scene without a walkable surface");
  warned = true;
  return false;
}

}  // namespace

void NavMeshAgent::OnEnable() {
  NavSurface& s = NavSurface::Get();
  if (s.configured()) {
    // Stand on the surface, keeping any destination asked for already.
    Vec3 p = transform().position();
    Vec3 c;
    if (s.NearestCell(p, -1, 1 << 30, &c) >= 0 && (c.x != p.x || c.z != p.z)) transform().SetPosition({c.x, p.y, c.z});
  }
  s.AddAgent(this);
}

void NavMeshAgent::OnDisable() {
  ResetPath();
  if (auto* s = Engine::Get().FindService<NavSurface>()) s->RemoveAgent(this);
}

bool NavMeshAgent::SetDestination(Vec3 target) {
  NavSurface& s = NavSurface::Get();
  if (!SurfaceReady(s)) return false;
  if (s.dirty_) s.Rebuild();
  // A point inside a walkable cell keeps its exact position; any other is
  // snapped to the nearest walkable point.
  Vec3 snapped;
  if (s.IsWalkable(target)) {
    destination_ = {target.x, s.def().height, target.z};
  } else if (s.NearestCell(target, -1, 1 << 30, &snapped) >= 0) {
    destination_ = snapped;
  } else {
    Log::Warning("navigation destination (", target.x, ", ", target.z, ") is not a point on the surface");
    return false;
  }
  hasDestination_ = true;
  pending_ = true;
  static uint64_t nextRequest = 0;
  requestId_ = ++nextRequest;
  s.RequestPath(this);
  return true;
}

bool NavMeshAgent::Warp(Vec3 position) {
  NavSurface& s = NavSurface::Get();
  if (!SurfaceReady(s)) return false;
  if (s.dirty_) s.Rebuild();
  Vec3 c;
  if (s.NearestCell(position, -1, 1 << 30, &c) < 0) return false;
  if (s.IsWalkable(position)) c = position;
  ResetPath();
  transform().SetPosition({c.x, position.y, c.z});
  return true;
}

void NavMeshAgent::ResetPath() {
  pending_ = false;  // a queued request is dropped when the queue reaches it
  hasPath_ = false;
  path_.clear();
  corner_ = 0;
  currentSpeed_ = 0;
  velocity_ = {};
  lastRemaining_ = 0;
}

void NavMeshAgent::TakePath(NavPathStatus status, std::vector<Vec3>& corners) {
  pending_ = false;
  status_ = status;
  if (status == NavPathStatus::Invalid || corners.size() < 2) {
    hasPath_ = false;
    path_.clear();
    return;
  }
  path_.swap(corners);
  // Remaining distance is asked every frame: keep each corner's distance to
  // the end instead of walking the corners again.
  tail_.assign(path_.size(), 0.0f);
  for (size_t i = path_.size() - 1; i-- > 0;) tail_[i] = tail_[i + 1] + FlatDistance(path_[i], path_[i + 1]);
  SetCorner(1);
  hasPath_ = true;
  everHadPath_ = true;
}

Vec3 NavMeshAgent::steeringTarget() const {
  if (!hasPath_) return transform().position();
  return cornerAt_;
}

std::vector<Vec3> NavMeshAgent::corners() const {
  std::vector<Vec3> out;
  if (!hasPath_) return out;
  out.push_back(transform().position());
  out.insert(out.end(), path_.begin() + static_cast<std::ptrdiff_t>(corner_), path_.end());
  return out;
}

bool NavMeshAgent::isOnNavMesh() const {
  auto* s = Engine::Get().FindService<NavSurface>();
  return s && s->IsWalkable(transform().position());
}

void NavMeshAgent::MoveAlong(float dt) {
  Transform& t = transform();
  Vec3 pos = t.position();
  float remaining = remainingDistance();
  float target = std::max(0.0f, speed);
  const float accel = std::max(0.0f, acceleration);
  if (remaining <= stoppingDistance)
    target = 0;
  else if (autoBraking)
    target = std::min(target, std::sqrt(2 * accel * (remaining - stoppingDistance)));
  currentSpeed_ = math::MoveTowards(currentSpeed_, target, accel * dt);
  if (currentSpeed_ <= 0 && remaining <= stoppingDistance) {
    // Stopped within reach of the end: the path is done.
    lastRemaining_ = remaining;
    hasPath_ = false;
    path_.clear();
    velocity_ = {};
    return;
  }
  float step = currentSpeed_ * dt;
  Vec3 dir;
  Vec3 at{pos.x, 0, pos.z};
  while (step > 0 && corner_ < path_.size()) {
    Vec3 c{cornerAt_.x, 0, cornerAt_.z};
    Vec3 seg = c - at;
    float len = seg.Length();
    if (len > 1e-6f) dir = seg / len;
    if (step >= len) {
      at = c;
      step -= len;
      SetCorner(corner_ + 1);
    } else {
      at += dir * step;
      step = 0;
    }
  }
  t.SetPosition({at.x, pos.y, at.z});
  velocity_ = dir * currentSpeed_;
  if (corner_ >= path_.size()) {
    lastRemaining_ = 0;
    hasPath_ = false;
    path_.clear();
    corner_ = 0;
    velocity_ = {};
    currentSpeed_ = 0;
  }
  if (updateRotation && angularSpeed > 0 && dir.SqrLength() > 0.5f) {
    const Quat now = t.rotation();
    if (!FacingSettled(dir.x, dir.z, now)) Turn(dir, now, dt);
  }
}

// CruiseSettingsKept reads the four settings as one block.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Winvalid-offsetof"
static_assert(offsetof(NavMeshAgent, acceleration) == offsetof(NavMeshAgent, speed) + sizeof(float));
static_assert(offsetof(NavMeshAgent, angularSpeed) == offsetof(NavMeshAgent, speed) + 2 * sizeof(float));
static_assert(offsetof(NavMeshAgent, stoppingDistance) == offsetof(NavMeshAgent, speed) + 3 * sizeof(float));
#pragma GCC diagnostic pop

void NavMeshAgent::KeepCruise() {
  std::memcpy(&cruiseSettings_[0], &speed, sizeof(float));
  std::memcpy(&cruiseSettings_[1], &acceleration, sizeof(float));
  std::memcpy(&cruiseSettings_[2], &angularSpeed, sizeof(float));
  std::memcpy(&cruiseSettings_[3], &stoppingDistance, sizeof(float));
  cruiseSpeed_ = -1;
  cruiseFrom_ = std::numeric_limits<float>::infinity();
  const float cruise = math::AtLeastZero(speed), accel = math::AtLeastZero(acceleration);
  // The rule gives a speed at its target back when acceleration * dt is at
  // least 0: never NaN, which it is for no acceleration and an infinite dt.
  // An infinite target is not given back either. Those are worked out.
  if (!(accel > 0) || !(cruise < std::numeric_limits<float>::infinity())) return;
  // Braking leaves the cruise alone where the braking speed is at least the
  // cruise, from about stoppingDistance + cruise^2 / (2 accel). The braking
  // speed never falls as the remaining distance grows (each of its roundings
  // keeps the order), so a distance that passes, checked with the step's
  // very operations, holds for every longer one.
  float from = stoppingDistance + cruise * cruise / (2 * accel);
  for (int i = 0; i < 8; ++i) {
    if (from > stoppingDistance && BrakingSpeed(accel, from) >= cruise) {
      cruiseSpeed_ = cruise;
      cruiseFrom_ = from;
      return;
    }
    from += std::fabs(from) * 1e-6f + 1e-6f;
  }
}

void NavMeshAgent::TurnOnStraight(float dx, float dz, float dt) {
  if (updateRotation && angularSpeed > 0 && dx * dx + dz * dz > 0.5f) Turn({dx, 0, dz}, transform().localRotation, dt);
}

void NavMeshAgent::Turn(Vec3 dir, Quat now, float dt) {
  Transform& t = transform();
  // A turn takes many frames along one run, whose direction comes out the
  // same bits frame after frame: the facing it asks for is the same too.
  if (!wantKept_ || std::memcmp(&dir, &wantFor_, sizeof(Vec3)) != 0) {
    want_ = Quat::LookRotation(dir, Vec3::Up());
    wantFor_ = dir;
    wantKept_ = true;
  }
  const Quat want = want_;
  const Quat turned = Quat::RotateTowards(now, want, angularSpeed * dt);
  // At the root, setting the rotation is normalising it.
  if (t.parent())
    t.SetRotation(turned);
  else
    t.localRotation = turned.Normalized();
  turnedTo_ = t.rotation();
  reachedDir_ = std::fabs(Quat::Dot(turnedTo_, want)) > 0.9999999f ? dir : Vec3{};
}

}  // namespace engine
