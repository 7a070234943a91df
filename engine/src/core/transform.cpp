/*
 * Moves, turns and reparents objects in a tree where position, rotation and scale are stored
 * relative to the parent. World values are converted through the parent chain before they are
 * stored. The tree is linked both ways, so parent_ and the parent's children_ must change
 * together.
 */
#include "engine/transform.h"

#include <algorithm>

#include "engine/game_object.h"

namespace engine {

void Transform::SetPositionUnderParent(Vec3 world) { localPosition = parent_->InverseTransformPoint(world); }

void Transform::SetRotation(Quat world) {
  localRotation = parent_ ? (parent_->rotation().Inverse() * world).Normalized() : world.Normalized();
}

// Starts at the root and, at each level, undoes position, then rotation, then scale. With
// localPosition (1,0,0), scale 2 and no rotation, a root turns (5,0,0) into (2,0,0). An axis of
// scale 0 gives 0.
Vec3 Transform::InverseTransformPoint(Vec3 world) const {
  Vec3 p = parent_ ? parent_->InverseTransformPoint(world) : world;
  Vec3 r = localRotation.Inverse() * (p - localPosition);
  auto safeDiv = [](float a, float b) { return b != 0 ? a / b : 0.0f; };
  return {safeDiv(r.x, localScale.x), safeDiv(r.y, localScale.y), safeDiv(r.z, localScale.z)};
}

void Transform::Translate(Vec3 delta, bool worldSpace) {
  if (worldSpace)
    SetPosition(position() + delta);
  else
    SetPosition(position() + rotation() * delta);
}

void Transform::Rotate(Vec3 euler, bool worldSpace) {
  Quat q = Quat::Euler(euler);
  if (worldSpace)
    SetRotation(q * rotation());
  else
    localRotation = (localRotation * q).Normalized();
}

void Transform::RotateAround(Vec3 point, Vec3 axis, float degrees) {
  Quat q = Quat::AngleAxis(degrees, axis);
  SetPosition(point + q * (position() - point));
  SetRotation(q * rotation());
}

void Transform::LookAt(Vec3 target, Vec3 worldUp) {
  Vec3 dir = target - position();
  // Within 1e-6 units of the target there is no usable direction, so the rotation stays.
  if (dir.SqrLength() < 1e-12f) return;
  SetRotation(Quat::LookRotation(dir, worldUp));
}

void Transform::SetParent(Transform* parent, bool worldPositionStays) {
  if (parent == parent_ || parent == this) return;
  if (parent && parent->IsChildOf(this)) return;  // would make a cycle
  // World values are read before the links change; afterwards they would be computed through the
  // new parent.
  Vec3 wp = position();
  Quat wr = rotation();
  Vec3 ws = lossyScale();
  if (parent_) std::erase(parent_->children_, this);
  parent_ = parent;
  if (parent_) parent_->children_.push_back(this);
  if (worldPositionStays) {
    SetPosition(wp);
    SetRotation(wr);
    Vec3 ps = parent_ ? parent_->lossyScale() : Vec3::One();
    auto safeDiv = [](float a, float b) { return b != 0 ? a / b : a; };
    // A world scale of 2 under a parent of scale 4 is stored as 0.5.
    localScale = {safeDiv(ws.x, ps.x), safeDiv(ws.y, ps.y), safeDiv(ws.z, ps.z)};
  }
  owner_->PropagateActive(parent_ ? parent_->owner_->activeInHierarchy() : true);
}

Transform* Transform::Find(std::string_view path) const {
  size_t slash = path.find('/');
  std::string_view head = path.substr(0, slash);
  for (Transform* c : children_) {
    if (c->owner_->name != head) continue;
    if (slash == std::string_view::npos) return c;
    // When this branch lacks the rest of the path, the search goes on to the next child of the
    // same name.
    if (Transform* deeper = c->Find(path.substr(slash + 1))) return deeper;
  }
  return nullptr;
}

// An object counts as a child of itself.
bool Transform::IsChildOf(const Transform* other) const {
  for (const Transform* t = this; t; t = t->parent_)
    if (t == other) return true;
  return false;
}

int Transform::GetSiblingIndex() const {
  if (!parent_) return 0;
  auto& s = parent_->children_;
  return static_cast<int>(std::find(s.begin(), s.end(), this) - s.begin());
}

void Transform::SetSiblingIndex(int index) {
  if (!parent_) return;
  auto& s = parent_->children_;
  std::erase(s, this);
  // Clamped to the list without this object: moving A in A, B, C to index 9 gives 2, the end.
  size_t at = std::min<size_t>(static_cast<size_t>(std::max(index, 0)), s.size());
  s.insert(s.begin() + static_cast<std::ptrdiff_t>(at), this);
}

}  // namespace engine
