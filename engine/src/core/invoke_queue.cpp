#include "invoke_queue.h"

#include <algorithm>

namespace engine {
namespace {

constexpr double kSlack = 1e-9;  // a call due "now" up to rounding runs now

}  // namespace

int64_t InvokeQueue::SliceOf(double time) {
  // Scaling by a power of two is exact, and the slice grows with the time.
  // Times too far ahead to count (and NaN, which is never due) all go to
  // the last slice.
  constexpr double kLast = 0x1p62;
  const double x = time * kSlicesPerSecond;
  if (!(x < kLast)) return static_cast<int64_t>(kLast);
  return x > 0 ? static_cast<int64_t>(x) : 0;
}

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
  const Entry& e = slots_[slot];
  const int64_t k = std::max(SliceOf(e.due), cursor_);
  wheel_[static_cast<size_t>(k) & (kSlices - 1)].push_back({e.due, e.seq, slot});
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
  const double limit = now + kSlack;
  const int64_t end = std::max(SliceOf(limit), cursor_);
  // A frame longer than a turn of the wheel looks at every slice once.
  const int64_t last = end - cursor_ >= static_cast<int64_t>(kSlices) ? cursor_ + kSlices - 1 : end;
  ready_.clear();
  notYet_.clear();  // due, but scheduled in this very frame
  for (int64_t k = cursor_; k <= last; ++k) {
    std::vector<Due>& slice = wheel_[static_cast<size_t>(k) & (kSlices - 1)];
    size_t kept = 0;
    for (const Due& d : slice) {
      if (!(d.due <= limit)) {
        slice[kept++] = d;  // a later turn's, or later in this slice
        continue;
      }
      const Entry& e = slots_[d.slot];
      if (e.seq != d.seq || e.due != d.due) continue;  // cancelled or rescheduled since
      if (e.frame >= frame)
        notYet_.push_back(d);
      else
        ready_.push_back(d);
    }
    slice.erase(slice.begin() + static_cast<ptrdiff_t>(kept), slice.end());
  }
  cursor_ = end;
  for (const Due& d : notYet_) wheel_[static_cast<size_t>(end) & (kSlices - 1)].push_back(d);
  if (ready_.empty()) return;
  std::sort(ready_.begin(), ready_.end(), [](const Due& a, const Due& b) { return a.seq < b.seq; });
  // Calls may schedule others, which only touches the wheel; Run itself is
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
    // A next time already due waits for the next frame, so a call runs at
    // most once a frame.
    Entry& e = slots_[d.slot];
    if (e.seq != d.seq) continue;
    e.call = std::move(call);
    e.due += e.rate;
    Push(d.slot);
  }
}

void InvokeQueue::ForgetDeadOwners() {
  for (uint32_t slot = 0; slot < slots_.size(); ++slot)
    if (slots_[slot].seq != 0 && !slots_[slot].owner) Release(slot);
}

}  // namespace engine
