#pragma once
// The delayed and repeating calls of one engine. Calls due in a frame run in
// the order they were first scheduled (a repeating call keeps its place);
// a call never runs in the frame it was scheduled. Due times sit in a heap,
// so a frame with nothing due costs nothing however many calls wait, and
// each owner's calls are listed so cancelling or asking about them does not
// walk the others.
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>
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
  struct Due {
    double due;
    uint64_t seq;
    uint32_t slot;
    bool nextQueued = false;  // in the ready list: the next time is in the heap already
  };
  void Release(uint32_t slot);
  void Push(uint32_t slot);

  std::vector<Entry> slots_;
  std::vector<uint32_t> free_;
  std::vector<Due> heap_;  // min-heap on (due, seq); stale items are skipped
  std::unordered_map<const Component*, std::vector<uint32_t>> byOwner_;
  std::vector<Due> ready_, notYet_;  // scratch for Run
  uint64_t nextSeq_ = 1;
  size_t live_ = 0;
};

}  // namespace engine
