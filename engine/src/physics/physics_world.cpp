#include "physics_world.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstring>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "engine/engine.h"
#include "engine/game_object.h"
#include "engine/physics.h"
#include "engine/sphere_collider.h"

namespace engine {
namespace {

PhysicsWorld& World() { return Engine::Get().Service<PhysicsWorld>(); }

uint64_t PairKey(int sa, int sb) {
  uint32_t lo = static_cast<uint32_t>(std::min(sa, sb)), hi = static_cast<uint32_t>(std::max(sa, sb));
  return (static_cast<uint64_t>(lo) << 32) | hi;
}

// What SphereCollider::BoundsAround checks before it gives a sphere bounds.
bool FiniteSphere(const SphereCollider::Sphere& s) {
  return std::isfinite(s.center.x) && std::isfinite(s.center.y) && std::isfinite(s.center.z) && std::isfinite(s.radius);
}

constexpr int kCellBias = 1 << 20;
constexpr int kMaxCellsPerCollider = 64;
// Up to this many triggers, each collider is simply tested against each one.
constexpr size_t kFewTriggers = 16;

int CellCoord(float v, float cell) {
  float c = std::floor(v / cell);
  if (!(c > -kCellBias + 1)) return -kCellBias + 1;  // also catches NaN
  if (c > kCellBias - 2) return kCellBias - 2;
  return static_cast<int>(c);
}

uint64_t PackCell(int x, int y, int z) {
  auto u = [](int v) { return static_cast<uint64_t>(v + kCellBias) & 0x1FFFFFu; };
  return (u(x) << 42) | (u(y) << 21) | u(z);
}

// Delivers a trigger event (0 enter, 1 stay, 2 exit) to the enabled
// components of an object that is still in play and handle that event.
template <class F>
void ToComponents(GameObject* o, int event, F&& call) {
  if (!o || o->IsDestroyed() || !o->activeInHierarchy()) return;
  const auto& list = o->components();
  for (size_t i = 0; i < list.size(); ++i) {
    Component* c = list[i].get();
    if (c->enabled() && c->WantsTriggerEvent(event)) call(*c);
    if (!o->activeInHierarchy()) return;  // a handler switched it off
  }
}

}  // namespace

void Collider::OnEnable() { World().Register(this); }
void Collider::OnDisable() {
  if (auto* w = Engine::Get().FindService<PhysicsWorld>()) w->Unregister(this);
}

void PhysicsWorld::Register(Collider* c) {
  if (c->slot_ >= 0) return;
  int slot;
  if (!free_.empty()) {
    slot = free_.back();
    free_.pop_back();
    slots_[static_cast<size_t>(slot)] = c;
  } else {
    slot = static_cast<int>(slots_.size());
    slots_.push_back(c);
  }
  c->slot_ = slot;
  c->serial_ = nextSerial_++;
  c->registeredShape_ = c->shape();
  if (c->registeredShape_ != Collider::Shape::Sphere || c->isTrigger) {
    MarkEarly(slot);
  } else {
    auto* sphere = static_cast<SphereCollider*>(c);
    // Worked out while the sphere was out of the crowd, a clearance may have
    // missed a side moving out.
    sphere->clearance_.lo[0] = SphereCollider::kNoClearance;
    c->crowdIndex_ = static_cast<int>(crowd_.size());
    crowd_.push_back(sphere);
  }
}

void PhysicsWorld::LeaveCrowd(Collider* c) {
  if (c->crowdIndex_ < 0) return;
  SphereCollider* last = crowd_.back();
  crowd_[static_cast<size_t>(c->crowdIndex_)] = last;
  last->crowdIndex_ = c->crowdIndex_;
  crowd_.pop_back();
  c->crowdIndex_ = -1;
}

void PhysicsWorld::MarkEarly(int slot) {
  const size_t s = static_cast<size_t>(slot);
  if (isEarly_.size() <= s) isEarly_.resize(s + 1);
  if (isEarly_[s]) return;
  isEarly_[s] = 1;
  early_.insert(std::lower_bound(early_.begin(), early_.end(), static_cast<uint32_t>(s)), static_cast<uint32_t>(s));
  LeaveCrowd(slots_[s]);
}

void PhysicsWorld::NotePair(const Pair& p, uint64_t key) {
  for (const Collider* c : {p.a, p.b}) {
    const size_t slot = static_cast<size_t>(c->slot_);
    if (keysOfSlot_.size() <= slot) keysOfSlot_.resize(slot + 1);
    keysOfSlot_[slot].push_back(key);
  }
}

void PhysicsWorld::ForgetPair(const Pair& p, uint64_t key) {
  for (const Collider* c : {p.a, p.b}) {
    const size_t slot = static_cast<size_t>(c->slot_);
    if (slot >= keysOfSlot_.size()) continue;
    auto& keys = keysOfSlot_[slot];
    auto at = std::find(keys.begin(), keys.end(), key);
    if (at != keys.end()) {
      *at = keys.back();
      keys.pop_back();
    }
  }
}

void PhysicsWorld::Unregister(Collider* c) {
  if (c->slot_ < 0) return;
  // Kept storage, taken out while in use: a handler below may unregister
  // another collider, which then starts with a list of its own.
  std::vector<Pending> exits = std::move(unregisterScratch_);
  exits.clear();
  const size_t mySlot = static_cast<size_t>(c->slot_);
  if (mySlot < keysOfSlot_.size()) {
    // Taken out (no handler runs meanwhile): forgetting a pair then leaves
    // this list alone, and its storage goes back for the slot's next pairs.
    std::vector<uint64_t> keys = std::move(keysOfSlot_[mySlot]);
    keysOfSlot_[mySlot].clear();
    for (uint64_t key : keys) {
      auto it = pairs_.find(key);
      if (it == pairs_.end()) continue;
      exits.push_back({Event::Exit, it->second.a, it->second.b, it->second.serialA, it->second.serialB});
      ForgetPair(it->second, key);
      pairs_.erase(it);
    }
    keys.clear();
    keysOfSlot_[mySlot] = std::move(keys);
  }
  std::sort(exits.begin(), exits.end(), [](const Pending& x, const Pending& y) {
    return x.serialA != y.serialA ? x.serialA < y.serialA : x.serialB < y.serialB;
  });
  slots_[mySlot] = nullptr;
  LeaveCrowd(c);
  if (mySlot < isEarly_.size() && isEarly_[mySlot]) {
    isEarly_[mySlot] = 0;
    early_.erase(std::lower_bound(early_.begin(), early_.end(), static_cast<uint32_t>(mySlot)));
  }
  free_.push_back(c->slot_);
  c->slot_ = -1;
  // Both colliders still exist in memory here (OnDisable runs before any
  // memory goes), so the callbacks may be given both.
  for (auto& e : exits) {
    Collider* other = e.a == c ? e.b : e.a;
    ToComponents(c->gameObject(), 2, [&](Component& k) { k.OnTriggerExit(*other); });
    ToComponents(other->gameObject(), 2, [&](Component& k) { k.OnTriggerExit(*c); });
  }
  unregisterScratch_ = std::move(exits);
}

namespace {

float& Axis(Vec3& v, int axis) { return axis == 0 ? v.x : (axis == 1 ? v.y : v.z); }

// A side of the triggers' box that moves out is kept this much further out
// while it moves, so a trigger on the move does not empty the clearances of
// that side every step.
constexpr float kSideSlack = 2.0f;
// Clearances keep every coordinate, offset and radius within this: the sums
// of the step then stay finite.
constexpr float kClearLimit = 1e30f;

}  // namespace

void PhysicsWorld::FollowTriggers(const Bounds& around) {
  if (!clearOfSet_) {
    clearOf_ = lastAround_ = around;
    clearOfSet_ = true;
    for (const SphereCollider* sphere : crowd_) sphere->clearance_.lo[0] = SphereCollider::kNoClearance;
    return;
  }
  // Triggers standing still, with every side followed exactly already.
  if (std::memcmp(&around, &lastAround_, sizeof(Bounds)) == 0 && std::memcmp(&around, &clearOf_, sizeof(Bounds)) == 0)
    return;
  // A side that stands still or moves in is followed exactly: every
  // clearance worked out further out still holds.
  unsigned movedOut = 0;
  Bounds now = around, last = lastAround_;
  lastAround_ = around;
  for (int axis = 0; axis < 3; ++axis) {
    float& low = Axis(clearOf_.min, axis);
    const float nowLow = Axis(now.min, axis);
    if (nowLow < low) {
      low = nowLow - kSideSlack;
      movedOut |= 1u << axis;
    } else if (nowLow >= Axis(last.min, axis)) {
      low = nowLow;
    }
    float& high = Axis(clearOf_.max, axis);
    const float nowHigh = Axis(now.max, axis);
    if (nowHigh > high) {
      high = nowHigh + kSideSlack;
      movedOut |= 1u << (axis + 3);
    } else if (nowHigh <= Axis(last.max, axis)) {
      high = nowHigh;
    }
  }
  if (movedOut)
    for (const SphereCollider* sphere : crowd_) {
      SphereCollider::Clearance& c = sphere->clearance_;
      if (c.side >= 0 && (movedOut >> c.side & 1u)) c.lo[0] = SphereCollider::kNoClearance;
    }
}

void PhysicsWorld::KeepClear(const SphereCollider& sphere, const Transform& t) {
  // The step's sums, lane by lane: centre = offset + position, then the
  // centre less and plus the radius. Each rounds monotonically, so a corner
  // beyond a side at one position is beyond it at every position further
  // out on that axis.
  const SphereCollider::Offset& o = sphere.offset_;
  const float radius = o.radius;
  Vec3 offset = o.rotated, at = t.localPosition;
  if (!(radius <= kClearLimit)) return;
  for (int axis = 0; axis < 3; ++axis)
    if (!(std::fabs(Axis(offset, axis)) <= kClearLimit) || !(std::fabs(Axis(at, axis)) <= kClearLimit)) return;
  // The side the sphere is furthest from.
  int side = -1, axis = 0;
  float margin = 0;
  for (int a = 0; a < 3; ++a) {
    const float center = Axis(offset, a) + Axis(at, a);
    const float beyondLow = Axis(clearOf_.min, a) - (center + radius);
    const float beyondHigh = (center - radius) - Axis(clearOf_.max, a);
    if (beyondLow > margin) {
      margin = beyondLow;
      side = a;
      axis = a;
    }
    if (beyondHigh > margin) {
      margin = beyondHigh;
      side = a + 3;
      axis = a;
    }
  }
  if (side < 0) return;
  const float r = Axis(offset, axis), p = Axis(at, axis);
  SphereCollider::Clearance c{{-kClearLimit, -kClearLimit, -kClearLimit, -Physics::kInfinity},
                              {kClearLimit, kClearLimit, kClearLimit, Physics::kInfinity},
                              side};
  // The position where the corner reaches the side, worked back and moved a
  // little further out for the rounding; checked with the step's own sums,
  // and the sphere's own position (known to be clear) when that fails.
  if (side >= 3) {
    const float high = Axis(clearOf_.max, axis);
    const float slack = (std::fabs(high) + radius + std::fabs(r)) * 0x1p-20f;
    float from = ((high + radius) - r) + slack;
    if (!(((r + from) - radius) > high) || from > p) from = p;
    c.lo[axis] = from;
  } else {
    const float low = Axis(clearOf_.min, axis);
    const float slack = (std::fabs(low) + radius + std::fabs(r)) * 0x1p-20f;
    float to = ((low - radius) - r) - slack;
    if (!(((r + to) + radius) < low) || to < p) to = p;
    c.hi[axis] = to;
  }
  sphere.clearance_ = c;
}

void PhysicsWorld::FindOverlaps(std::vector<std::pair<uint32_t, uint32_t>>& out) {
  while (!TryFindOverlaps(out)) out.clear();
}

bool PhysicsWorld::TryFindOverlaps(std::vector<std::pair<uint32_t, uint32_t>>& out) {
  const size_t n = slots_.size();
  aabb_.resize(n);
  usable_.assign(n, 0);
  boxes_.resize(n);
  hasBox_.assign(n, 0);
  ranges_.resize(n);
  large_.clear();
  entryNext_.clear();
  entryIndex_.clear();
  const float cell = cellSize > 1e-3f ? cellSize : 1e-3f;
  size_t tableSize = 64;
  while (tableSize < n * 4) tableSize *= 2;
  constexpr uint64_t kEmpty = ~uint64_t{0};
  size_t used = 0;
  auto insert = [&](uint64_t key, uint32_t index) {
    if (used * 2 >= cellKeys_.size()) return false;  // full enough: the caller treats the collider as large
    uint64_t m = key ^ (key >> 33);
    m *= 0xff51afd7ed558ccdull;
    m ^= m >> 33;
    size_t h = static_cast<size_t>(m) & (cellKeys_.size() - 1);
    while (cellKeys_[h] != kEmpty && cellKeys_[h] != key) h = (h + 1) & (cellKeys_.size() - 1);
    if (cellKeys_[h] == kEmpty) {
      cellKeys_[h] = key;
      ++used;
    }
    entryIndex_.push_back(index);
    entryNext_.push_back(cellHead_[h]);
    cellHead_[h] = static_cast<int32_t>(entryIndex_.size() - 1);
    return true;
  };
  triggers_.clear();
  ++boxStep_;
  auto usableIfFinite = [](const Bounds& b) {
    return std::isfinite(b.min.x + b.min.y + b.min.z + b.max.x + b.max.y + b.max.z);
  };
  for (uint32_t i : early_) {
    Collider* c = slots_[i];
    Bounds b{};
    if (c->registeredShape_ == Collider::Shape::Sphere) {
      b = static_cast<const SphereCollider*>(c)->WorldBounds();
    } else if (c->registeredShape_ == Collider::Shape::Box) {
      // Trigger volumes are boxes deep in their objects' hierarchies: their
      // world box is worked out once here and kept for the shape test.
      Bounds boxBounds;
      const BoxCollider::Box box = static_cast<const BoxCollider*>(c)->WorldBox(boxBounds);
      if (box.valid) {
        boxes_[i] = box;
        hasBox_[i] = 1;
        b = boxBounds;
      }
    } else {
      b = c->bounds();
    }
    if (!usableIfFinite(b)) continue;
    aabb_[i] = b;
    usable_[i] = c->isTrigger ? 2 : 1;
    if (c->isTrigger) triggers_.push_back(i);
  }
  // A plain sphere: its bounds, or false when it has become a trigger since
  // it was enabled.
  auto crowd = [&](uint32_t i, Bounds& b) {
    const Collider* c = slots_[i];
    if (c->isTrigger) {
      MarkEarly(static_cast<int>(i));
      return false;
    }
    b = static_cast<const SphereCollider*>(c)->WorldBounds();
    return true;
  };
  auto consider = [&](uint32_t a, uint32_t b) {
    if (usable_[a] != 2 && usable_[b] != 2) return;  // neither is a trigger
    if (!aabb_[a].Intersects(aabb_[b])) return;
    if (slots_[a]->gameObject() == slots_[b]->gameObject()) return;  // an object never triggers itself
    if (hasBox_[a] && hasBox_[b] ? !BoxPairOverlaps(boxes_[a], boxes_[b])
                                 : !ShapesOverlap(*slots_[a], *slots_[b], hasBox_[a] ? &boxes_[a] : nullptr,
                                                  hasBox_[b] ? &boxes_[b] : nullptr))
      return;
    out.emplace_back(std::min(a, b), std::max(a, b));
  };
  // Clearances follow the box around a handful of triggers, step after step.
  if (triggers_.empty() || triggers_.size() > kFewTriggers) clearOfSet_ = false;
  if (triggers_.empty()) {
    // Nothing can pair, unless a sphere has become a trigger.
    for (const SphereCollider* sphere : crowd_)
      if (sphere->isTrigger) {
        MarkEarly(sphere->slot_);
        return false;
      }
    return true;
  }
  if (triggers_.size() <= kFewTriggers) {
    // A scene usually has a handful of trigger volumes and crowds of plain
    // colliders: testing each collider against each trigger beats any grid.
    // Most colliders are far from every trigger: one test against the box
    // around them all settles those.
    Bounds around = aabb_[triggers_[0]];
    for (uint32_t t : triggers_) around.Encapsulate(aabb_[t]);
    // A sphere that is not finite has empty bounds at the origin; only when
    // the origin is near a trigger can such a sphere go on.
    const bool originNearTriggers = Bounds{}.Intersects(around);
#if defined(__SSE2__)
    const __m128 aroundMin = _mm_setr_ps(around.min.x, around.min.y, around.min.z, 0);
    const __m128 aroundMax = _mm_setr_ps(around.max.x, around.max.y, around.max.z, 0);
    FollowTriggers(around);
    triggerBoxes_.clear();
    for (uint32_t t : triggers_) {
      const Bounds& tb = aabb_[t];
      triggerBoxes_.push_back({{tb.min.x, tb.min.y, tb.min.z, 0}, {tb.max.x, tb.max.y, tb.max.z, 0}});
    }
#endif
    for (uint32_t a : early_) {
      if (!usable_[a] || !aabb_[a].Intersects(around)) continue;
      for (uint32_t t : triggers_) {
        if (t == a || (usable_[a] == 2 && t < a)) continue;  // two triggers: taken once, from the lower index
        consider(a, t);
      }
    }
    for (const SphereCollider* sphere : crowd_) {
      if (sphere->isTrigger) {
        MarkEarly(sphere->slot_);
        return false;
      }
      // Most spheres are far from every trigger: their box is tested first,
      // and only a sphere that may go on is checked for values that are not
      // finite (which BoundsAround turns into empty bounds).
      Bounds b;
#if defined(__SSE2__)
      const Transform& t = sphere->transform();
      if (!t.parent()) {
        // Most of the crowd is where it was found clear at an earlier step,
        // or has moved only away from the triggers or along them.
        if (sphere->StaysClear(t)) continue;
        if (!sphere->OffsetStillHolds(t)) {
          sphere->KeepOffset(t);
          if (sphere->StaysClear(t)) continue;  // turned on the spot
        }
        // The crowd stands at the root: the same sums and compares as
        // below, on the three axes at once. The fourth lanes hold what
        // follows the kept offset and the position in memory, and are
        // never looked at.
        const SphereCollider::Offset& o = sphere->offset_;
        const __m128 offset = _mm_load_ps(&o.rotated.x);
        const __m128 center = _mm_add_ps(offset, _mm_loadu_ps(&t.localPosition.x));
        const __m128 radius = _mm_shuffle_ps(offset, offset, _MM_SHUFFLE(3, 3, 3, 3));
        const __m128 lo = _mm_sub_ps(center, radius);
        const __m128 hi = _mm_add_ps(center, radius);
        const bool meets =
            (_mm_movemask_ps(_mm_and_ps(_mm_cmple_ps(lo, aroundMax), _mm_cmple_ps(aroundMin, hi))) & 7) == 7;
        // The lower corner is finite exactly when the centre and the radius
        // are, and a finite value less itself is zero (others give NaN).
        const bool finite = (_mm_movemask_ps(_mm_cmpeq_ps(_mm_sub_ps(lo, lo), _mm_setzero_ps())) & 7) == 7;
        if (!meets) {
          if (finite) {
            KeepClear(*sphere, t);
            continue;
          }
          if (!originNearTriggers) continue;
        }
        if (finite) {
          // Between the triggers: only a sphere whose box meets one of
          // theirs can pair (the first test each pair makes below).
          bool near = false;
          for (size_t i = 0; i < triggerBoxes_.size() && !near; ++i) {
            const TriggerBox& tb = triggerBoxes_[i];
            near = (_mm_movemask_ps(
                        _mm_and_ps(_mm_cmple_ps(lo, _mm_load_ps(tb.hi)), _mm_cmple_ps(_mm_load_ps(tb.lo), hi))) &
                    7) == 7;
          }
          if (!near) continue;
          alignas(16) float l[4], h[4];
          _mm_store_ps(l, lo);
          _mm_store_ps(h, hi);
          b = {{l[0], l[1], l[2]}, {h[0], h[1], h[2]}};
        } else {
          b = {};
          if (!b.Intersects(around)) continue;
        }
      } else
#endif
      {
        const SphereCollider::Sphere s = sphere->WorldSphere();
        const Vec3 r{s.radius, s.radius, s.radius};
        b = {s.center - r, s.center + r};
        if (!b.Intersects(around) && (!originNearTriggers || FiniteSphere(s))) continue;
        if (!FiniteSphere(s)) {
          b = {};
          if (!b.Intersects(around)) continue;
        }
      }
      if (!usableIfFinite(b)) continue;
      const uint32_t a = static_cast<uint32_t>(sphere->slot_);
      aabb_[a] = b;
      usable_[a] = 1;
      for (uint32_t trigger : triggers_) consider(a, trigger);  // a plain sphere meets each trigger
    }
    return true;
  }
  for (const SphereCollider* sphere : crowd_) {
    const uint32_t i = static_cast<uint32_t>(sphere->slot_);
    Bounds b;
    if (!crowd(i, b)) return false;
    if (!usableIfFinite(b)) continue;
    aabb_[i] = b;
    usable_[i] = 1;
  }
  // Only triggers go into the grid: a pair counts only when one side is a
  // trigger, so every other collider just looks up the cells it covers.
  // Crowds of plain colliders (passengers) then cost nothing among themselves.
  cellKeys_.assign(tableSize, kEmpty);
  cellHead_.assign(tableSize, -1);
  isLarge_.assign(n, 0);
  std::vector<uint8_t>& isLarge = isLarge_;
  for (size_t i = 0; i < n; ++i) {
    if (!usable_[i]) continue;
    const Bounds& b = aabb_[i];
    CellRange r{CellCoord(b.min.x, cell), CellCoord(b.min.y, cell), CellCoord(b.min.z, cell),
                CellCoord(b.max.x, cell), CellCoord(b.max.y, cell), CellCoord(b.max.z, cell)};
    ranges_[i] = r;
    int64_t count = int64_t{r.x1 - r.x0 + 1} * (r.y1 - r.y0 + 1) * (r.z1 - r.z0 + 1);
    bool large = count > kMaxCellsPerCollider;
    if (!large && usable_[i] == 2)
      for (int x = r.x0; x <= r.x1 && !large; ++x)
        for (int y = r.y0; y <= r.y1 && !large; ++y)
          for (int z = r.z0; z <= r.z1 && !large; ++z) large = !insert(PackCell(x, y, z), static_cast<uint32_t>(i));
    if (large) {
      // Tested against everything instead. Cells a trigger entered before the
      // table filled are skipped below by the isLarge check.
      isLarge[i] = 1;
      large_.push_back(static_cast<uint32_t>(i));
    }
  }
  auto head = [&](uint64_t key) -> int32_t {
    uint64_t m = key ^ (key >> 33);
    m *= 0xff51afd7ed558ccdull;
    m ^= m >> 33;
    size_t h = static_cast<size_t>(m) & (cellKeys_.size() - 1);
    while (cellKeys_[h] != kEmpty) {
      if (cellKeys_[h] == key) return cellHead_[h];
      h = (h + 1) & (cellKeys_.size() - 1);
    }
    return -1;
  };
  if (used > 0)
    for (size_t ai = 0; ai < n; ++ai) {
      const uint32_t a = static_cast<uint32_t>(ai);
      if (!usable_[a] || isLarge[a]) continue;
      const CellRange& ra = ranges_[a];
      for (int x = ra.x0; x <= ra.x1; ++x)
        for (int y = ra.y0; y <= ra.y1; ++y)
          for (int z = ra.z0; z <= ra.z1; ++z) {
            const uint64_t key = PackCell(x, y, z);
            for (int32_t p = head(key); p >= 0; p = entryNext_[static_cast<size_t>(p)]) {
              const uint32_t t = entryIndex_[static_cast<size_t>(p)];
              if (t == a || isLarge[t]) continue;
              if (usable_[a] == 2 && t < a) continue;  // two triggers: taken once, from the lower index
              // Each pair in one cell only: the first cell both ranges share.
              const CellRange& rt = ranges_[t];
              if (PackCell(std::max(ra.x0, rt.x0), std::max(ra.y0, rt.y0), std::max(ra.z0, rt.z0)) != key) continue;
              consider(a, t);
            }
          }
    }
  for (uint32_t a : large_)
    for (uint32_t b = 0; b < n; ++b) {
      if (b == a || !usable_[b]) continue;
      if (isLarge[b] && b < a) continue;  // that pair was taken from the other side
      consider(a, b);
    }
  return true;
}

bool PhysicsWorld::BoxPairOverlaps(const BoxCollider::Box& a, const BoxCollider::Box& b) {
  // The centre, rotation and half extents lie side by side: one block.
  static_assert(offsetof(BoxCollider::Box, center) == 0 &&
                offsetof(BoxCollider::Box, half) == sizeof(Vec3) + sizeof(Quat));
  auto same = [](const BoxCollider::Box& x, const BoxCollider::Box& y) {
    return std::memcmp(&x, &y, offsetof(BoxCollider::Box, half) + sizeof(Vec3)) == 0;
  };
  for (BoxPairKept& k : boxPairs_)
    if (same(k.a, a) && same(k.b, b)) {
      k.step = boxStep_;
      return k.overlap;
    }
  const bool overlap = BoxesOverlap(a, b);
  const BoxPairKept kept{a, b, overlap, boxStep_};
  if (boxPairs_.size() < kKeptBoxPairs) {
    boxPairs_.push_back(kept);
  } else {
    // Room is made only from pairs no test of this step has asked for.
    for (BoxPairKept& k : boxPairs_)
      if (k.step != boxStep_) {
        k = kept;
        break;
      }
  }
  return overlap;
}

void PhysicsWorld::Step() {
  // The lists of a step keep their storage for the next one; taken out of
  // the members while in use, so a handler that steps again starts empty.
  std::vector<std::pair<uint32_t, uint32_t>> overlaps = std::move(overlapsScratch_);
  std::vector<Pending> events = std::move(eventsScratch_);
  std::vector<Pending> exits = std::move(exitsScratch_);
  overlaps.clear();
  events.clear();
  exits.clear();
  FindOverlaps(overlaps);
  ++stamp_;
  for (auto [i, j] : overlaps) {
    Collider* a = slots_[i];
    Collider* b = slots_[j];
    if (b->serial_ < a->serial_) std::swap(a, b);
    uint64_t key = PairKey(static_cast<int>(i), static_cast<int>(j));
    auto it = pairs_.find(key);
    if (it == pairs_.end()) {
      auto placed = pairs_.emplace(key, Pair{a, b, a->serial_, b->serial_, stamp_});
      NotePair(placed.first->second, key);
      events.push_back({Event::Enter, a, b, a->serial_, b->serial_});
    } else {
      it->second.stamp = stamp_;
      events.push_back({Event::Stay, a, b, a->serial_, b->serial_});
    }
  }
  for (auto it = pairs_.begin(); it != pairs_.end();) {
    if (it->second.stamp != stamp_) {
      exits.push_back({Event::Exit, it->second.a, it->second.b, it->second.serialA, it->second.serialB});
      ForgetPair(it->second, it->first);
      it = pairs_.erase(it);
    } else {
      ++it;
    }
  }
  auto bySerial = [](const Pending& x, const Pending& y) {
    return x.serialA != y.serialA ? x.serialA < y.serialA : x.serialB < y.serialB;
  };
  std::sort(events.begin(), events.end(), bySerial);
  std::sort(exits.begin(), exits.end(), bySerial);
  for (auto& e : events) Dispatch(e);
  for (auto& e : exits) Dispatch(e);
  overlapsScratch_ = std::move(overlaps);
  eventsScratch_ = std::move(events);
  exitsScratch_ = std::move(exits);
}

void PhysicsWorld::Dispatch(const Pending& p) {
  // A handler earlier in this step may have switched either side off (its
  // exit went out then); skip what no longer stands. A collider holds a slot
  // exactly while it is registered, and takes a new serial each time it is.
  auto registered = [](const Collider* c, uint64_t serial) { return c->slot_ >= 0 && c->serial_ == serial; };
  // Exits of a step concern colliders still registered: those that left
  // were reported as they left.
  if (!registered(p.a, p.serialA) || !registered(p.b, p.serialB)) return;
  auto send = [&](Collider* self, Collider* other) {
    ToComponents(self->gameObject(), static_cast<int>(p.event), [&](Component& k) {
      switch (p.event) {
        case Event::Enter:
          k.OnTriggerEnter(*other);
          break;
        case Event::Stay:
          k.OnTriggerStay(*other);
          break;
        case Event::Exit:
          k.OnTriggerExit(*other);
          break;
      }
    });
  };
  send(p.a, p.b);
  if (registered(p.b, p.serialB) && registered(p.a, p.serialA)) send(p.b, p.a);
}

// ------------------------------------------------------------- queries

bool Physics::Raycast(const Ray& ray, RaycastHit& hit, float maxDistance, int layerMask, bool hitTriggers) {
  hit = {};
  if (ray.direction.SqrLength() < 0.5f || !(maxDistance > 0)) return false;
  auto* w = Engine::Get().FindService<PhysicsWorld>();
  if (!w) return false;
  bool found = false;
  for (Collider* c : w->slots()) {
    if (!c || (!hitTriggers && c->isTrigger)) continue;
    if (!LayerMask::Contains(layerMask, c->gameObject()->layer)) continue;
    RaycastHit h;
    if (!c->Raycast(ray, maxDistance, h)) continue;
    // Nearest wins; equal distances go to the collider enabled first.
    if (!found || h.distance < hit.distance || (h.distance == hit.distance && c->serial_ < hit.collider->serial_)) {
      hit = h;
      found = true;
    }
  }
  return found;
}

std::vector<Collider*> Physics::OverlapSphere(Vec3 center, float radius, int layerMask, bool hitTriggers) {
  std::vector<Collider*> out;
  auto* w = Engine::Get().FindService<PhysicsWorld>();
  if (!w || !(radius >= 0)) return out;
  for (Collider* c : w->slots()) {
    if (!c || (!hitTriggers && c->isTrigger)) continue;
    if (!LayerMask::Contains(layerMask, c->gameObject()->layer)) continue;
    if ((c->ClosestPoint(center) - center).SqrLength() <= radius * radius) out.push_back(c);
  }
  return out;
}

void Physics::SetCellSize(float size) {
  if (size > 0 && std::isfinite(size)) World().cellSize = size;
}

size_t Physics::TriggerPairCount() {
  auto* w = Engine::Get().FindService<PhysicsWorld>();
  return w ? w->PairCount() : 0;
}

}  // namespace engine
