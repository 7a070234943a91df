#pragma once
// The registry of enabled colliders, the trigger pair state and the broad phase.
#include <cstdint>
#include <unordered_map>
#include <vector>

#include "engine/box_collider.h"
#include "engine/collider.h"
#include "engine/subsystem.h"

namespace engine {

class Camera;
class SphereCollider;

class PhysicsWorld final : public Subsystem {
 public:
  void OnFixedStep(float) override { Step(); }

  void Register(Collider* c);
  void Unregister(Collider* c);
  void Step();
  const std::vector<Collider*>& slots() const { return slots_; }
  size_t PairCount() const { return pairs_.size(); }
  float cellSize = 4.0f;

  // Cameras live here too: they are few and `main` is asked often.
  std::vector<Camera*> cameras;

 private:
  struct Pair {
    Collider* a;
    Collider* b;
    uint64_t serialA, serialB;
    uint32_t stamp;
  };
  enum class Event { Enter, Stay, Exit };
  struct Pending {
    Event event;
    Collider* a;
    Collider* b;
    uint64_t serialA, serialB;
  };
  void Dispatch(const Pending& p);
  void FindOverlaps(std::vector<std::pair<uint32_t, uint32_t>>& out);
  // False when a sphere turned out to be a trigger late: it is then looked
  // at early from now on, and the caller starts again.
  bool TryFindOverlaps(std::vector<std::pair<uint32_t, uint32_t>>& out);
  void MarkEarly(int slot);

  std::vector<Collider*> slots_;
  std::vector<int> free_;
  uint64_t nextSerial_ = 1;
  std::unordered_map<uint64_t, Pair> pairs_;
  // The keys of the touching pairs each slot is in, so a collider that
  // leaves finds its pairs without a walk over every pair.
  std::vector<std::vector<uint64_t>> keysOfSlot_;
  void NotePair(const Pair& p, uint64_t key);
  void ForgetPair(const Pair& p, uint64_t key);
  uint32_t stamp_ = 0;
  // Scratch, kept to avoid allocating every step.
  std::vector<Bounds> aabb_;
  // Per slot, for valid box colliders: the world box their bounds came from.
  std::vector<BoxCollider::Box> boxes_;
  std::vector<uint8_t> hasBox_;
  std::vector<uint8_t> usable_;
  // The slots looked at before the crowd, in slot order: every collider that
  // is not a sphere, and the spheres seen as triggers. The rest are plain
  // spheres, looked at only against the triggers found here.
  std::vector<uint32_t> early_;
  std::vector<uint8_t> isEarly_;
  // Every other registered collider: the plain spheres, in no set order (the
  // step sorts what it reports). Walked straight, without going through the
  // slots.
  std::vector<SphereCollider*> crowd_;
  void LeaveCrowd(Collider* c);
  // The box the crowd's clearances were worked out against: each side at
  // least as far out as the triggers' box, so a sphere clear of it is clear
  // of them. A side the triggers pass is moved out with some slack and the
  // clearances of that side are emptied.
  Bounds clearOf_, lastAround_;
  bool clearOfSet_ = false;
  void FollowTriggers(const Bounds& around);
  // After the sphere was found far from every trigger: the positions at which
  // it stays clear of one side of clearOf_, as long as its offset holds.
  void KeepClear(const SphereCollider& sphere, const Transform& t);
  // Hash grid: open-addressed cell table, each cell a list of colliders.
  std::vector<uint64_t> cellKeys_;
  std::vector<int32_t> cellHead_;
  std::vector<int32_t> entryNext_;
  std::vector<uint32_t> entryIndex_;
  std::vector<uint32_t> large_;
  std::vector<uint8_t> isLarge_;
  std::vector<uint32_t> triggers_;
  // The triggers' bounds in the order of triggers_, as lanes to load whole.
  struct alignas(16) TriggerBox {
    float lo[4], hi[4];
  };
  std::vector<TriggerBox> triggerBoxes_;
  struct CellRange {
    int x0, y0, z0, x1, y1, z1;
  };
  std::vector<CellRange> ranges_;
  // The last few box pair tests: volumes that stand still against the ground
  // give the same answer step after step.
  struct BoxPairKept {
    BoxCollider::Box a, b;
    bool overlap;
    uint32_t step;
  };
  static constexpr size_t kKeptBoxPairs = 4;
  std::vector<BoxPairKept> boxPairs_;
  uint32_t boxStep_ = 0;
  bool BoxPairOverlaps(const BoxCollider::Box& a, const BoxCollider::Box& b);
  std::vector<std::pair<uint32_t, uint32_t>> overlapsScratch_;
  std::vector<Pending> eventsScratch_, exitsScratch_, unregisterScratch_;
};

// Exact overlap of two valid world boxes.
bool BoxesOverlap(const BoxCollider::Box& a, const BoxCollider::Box& b);
// Exact overlap of two collider shapes.
bool ShapesOverlap(const Collider& a, const Collider& b);
// The same, with the world boxes of box colliders already worked out (null:
// worked out here).
bool ShapesOverlap(const Collider& a, const Collider& b, const BoxCollider::Box* boxA, const BoxCollider::Box* boxB);

}  // namespace engine
