#pragma once
// The delayed and repeating calls of one engine. Calls due in a frame run in
// the order they were first scheduled (a repeating call keeps its place);
// a call never runs in the frame it was scheduled. Due times sit on a wheel
// of short time slices, so a frame looks only at the calls due about now
// however many wait, and each owner's calls are listed so cancelling or
// asking about them does not walk the others.
#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/component.h"
#include "engine/handle.h"

namespace engine {

class InvokeQueue {
 public:
  void Add(Component* owner, std::string_view name, double due, float rate, uint64_t frame, std::function<void()> call);
  void Cancel(const Component* owner, std::string_view name);  // empty name: all of the owner's
  bool IsInvoking(const Component* owner, std::string_view name) const;
  // Runs every call due at `now` that was scheduled before `frame`.
  void Run(double now, uint64_t frame);
  // Drops the calls whose owner is gone.
  void ForgetDeadOwners();
  size_t size() const { return live_; }

  InvokeQueue() { wheel_.fill(kNone); }

 private:
  struct Entry {
    Ref<Component> owner;
    const Component* ownerKey = nullptr;
    std::string name;
    double due = 0;
    float rate = 0;  // 0: once
    uint64_t frame = 0;
    uint64_t seq = 0;  // 0: the slot is free
    std::function<void()> call;
  };
  // A time a call is due at, on the wheel. The items of a slice are linked
  // through `next`; unused ones are linked from freeItem_.
  struct Due {
    double due;
    uint64_t seq;
    uint32_t slot;
    uint32_t next;
  };
  static constexpr uint32_t kNone = UINT32_MAX;
  // The wheel: slice k holds the calls due in [k, k + 1) / kSlicesPerSecond,
  // in wheel_[k % kSlices]; a call further ahead than one turn shares its
  // place with nearer ones and is passed over until its turn comes. A call
  // already due waits in the slice of cursor_, the first slice not yet
  // looked at in full. Items of cancelled or rescheduled calls stay where
  // they are until their slice comes and are dropped then.
  static constexpr double kSlicesPerSecond = 128;
  static constexpr size_t kSlices = 1024;  // a power of two: eight seconds a turn
  static int64_t SliceOf(double time);
  void Release(uint32_t slot);
  void Push(uint32_t slot) {
    const Entry& e = *slots_[slot];
    Place(e.due, e.seq, slot, SliceOf(e.due));
  }
  void Place(double due, uint64_t seq, uint32_t slot, int64_t slice);
  [[gnu::noinline]] uint32_t NewItem();

  std::vector<std::unique_ptr<Entry>> slots_;  // each where it stays while its call runs
  uint32_t running_ = kNone;                   // the repeating call running now
  std::vector<uint32_t> free_;
  std::vector<Due> items_;
  uint32_t freeItem_ = kNone;
  std::array<uint32_t, kSlices> wheel_;
  int64_t cursor_ = 0;
  std::unordered_map<const Component*, std::vector<uint32_t>> byOwner_;
  // Scratch for Run: the calls to run now (sequence, slot), and those due
  // but scheduled in this very frame.
  std::vector<std::pair<uint64_t, uint32_t>> ready_;
  std::vector<Due> notYet_;
  uint64_t nextSeq_ = 1;
  size_t live_ = 0;
};

}  // namespace engine
