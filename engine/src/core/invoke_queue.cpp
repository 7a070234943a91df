#include "invoke_queue.h"

#include <algorithm>

namespace engine {
namespace {

constexpr double kSlack = 1e-9;  // a call due "now" up to rounding runs now

bool Later(const auto& a, const auto& b) { return a.due != b.due ? a.due > b.due : a.seq > b.seq; }

}  // namespace

void InvokeQueue::Add(Component* owner, std::string_view name, double due, float rate, uint64_t frame,
                      std::function<void()> call) {
  uint32_t slot;
  if (!free_.empty()) {
    slot = free_.back();
    free_.pop_back();
  } else {
    slot = static_cast<uint32_t>(slots_.size());
    slots_.emplace_back();
  }
  Entry& e = slots_[slot];
  e.owner = Ref<Component>(owner);
  e.ownerKey = owner;
  e.name.assign(name);
  e.due = due;
  e.rate = rate;
  e.frame = frame;
  e.seq = nextSeq_++;
  e.call = std::move(call);
  byOwner_[owner].push_back(slot);
  ++live_;
  Push(slot);
}

void InvokeQueue::Push(uint32_t slot) {
  heap_.push_back({slots_[slot].due, slots_[slot].seq, slot});
  std::push_heap(heap_.begin(), heap_.end(), [](const Due& a, const Due& b) { return Later(a, b); });
}

void InvokeQueue::Release(uint32_t slot) {
  Entry& e = slots_[slot];
  if (e.seq == 0) return;
  auto it = byOwner_.find(e.ownerKey);
  if (it != byOwner_.end()) {
    std::erase(it->second, slot);
    if (it->second.empty()) byOwner_.erase(it);
  }
  e = Entry{};  // lets go of what the call holds; its heap items are now stale
  free_.push_back(slot);
  --live_;
}

void InvokeQueue::Cancel(const Component* owner, std::string_view name) {
  auto it = byOwner_.find(owner);
  if (it == byOwner_.end()) return;
  const std::vector<uint32_t> slots = it->second;  // Release edits the list
  for (uint32_t slot : slots)
    if (name.empty() || slots_[slot].name == name) Release(slot);
}

bool InvokeQueue::IsInvoking(const Component* owner, std::string_view name) const {
  auto it = byOwner_.find(owner);
  if (it == byOwner_.end()) return false;
  for (uint32_t slot : it->second)
    if (slots_[slot].name == name) return true;
  return false;
}

void InvokeQueue::Run(double now, uint64_t frame) {
  auto later = [](const Due& a, const Due& b) { return Later(a, b); };
  ready_.clear();
  notYet_.clear();  // due, but scheduled in this very frame
  while (!heap_.empty() && heap_.front().due <= now + kSlack) {
    const Due top = heap_.front();
    const Entry& e = slots_[top.slot];
    if (e.seq == top.seq && e.due == top.due && e.frame < frame && e.rate > 0) {
      // A repeating call's next time takes its place in the heap at once,
      // in the one sift its removal costs anyway. Its entry keeps the time
      // it is due now until it has run; should it be cancelled meanwhile,
      // the item is stale as any other. A next time already due waits for
      // the call, so it cannot run twice in a frame.
      const double next = e.due + e.rate;
      if (next > now + kSlack) {
        heap_.push_back({next, top.seq, top.slot});
        std::pop_heap(heap_.begin(), heap_.end(), later);
        heap_.pop_back();
        ready_.push_back({top.due, top.seq, top.slot, true});
        continue;
      }
    }
    std::pop_heap(heap_.begin(), heap_.end(), later);
    heap_.pop_back();
    if (e.seq != top.seq || e.due != top.due) continue;  // cancelled or rescheduled since
    if (e.frame >= frame)
      notYet_.push_back(top);
    else
      ready_.push_back(top);
  }
  for (const Due& d : notYet_) {
    heap_.push_back(d);
    std::push_heap(heap_.begin(), heap_.end(), later);
  }
  if (ready_.empty()) return;
  std::sort(ready_.begin(), ready_.end(), [](const Due& a, const Due& b) { return a.seq < b.seq; });
  // Calls may schedule others, which only touches the heap; Run itself is
  // never entered from a call.
  for (const Due& d : ready_) {
    // An earlier call of the batch may have cancelled this one.
    if (slots_[d.slot].seq != d.seq) continue;
    if (!slots_[d.slot].owner) {
      Release(d.slot);
      continue;
    }
    const bool repeat = slots_[d.slot].rate > 0;
    auto call = std::move(slots_[d.slot].call);
    if (!repeat) {
      Release(d.slot);  // a call that ran once is no longer pending while it runs
      call();
      continue;
    }
    call();
    // The call may have cancelled itself, or added calls that moved the slots.
    Entry& e = slots_[d.slot];
    if (e.seq != d.seq) continue;
    e.call = std::move(call);
    e.due += e.rate;
    if (!d.nextQueued) Push(d.slot);
  }
}

void InvokeQueue::ForgetDeadOwners() {
  for (uint32_t slot = 0; slot < slots_.size(); ++slot)
    if (slots_[slot].seq != 0 && !slots_[slot].owner) Release(slot);
}

}  // namespace engine
