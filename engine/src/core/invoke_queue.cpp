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
    slots_.push_back(std::make_unique<Entry>());
  }
  Entry& e = *slots_[slot];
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

void InvokeQueue::Place(double due, uint64_t seq, uint32_t slot, int64_t slice) {
  uint32_t& head = wheel_[static_cast<size_t>(std::max(slice, cursor_)) & (kSlices - 1)];
  uint32_t item = freeItem_;
  if (item == kNone) [[unlikely]]
    item = NewItem();
  else
    freeItem_ = items_[item].next;
  items_[item] = {due, seq, slot, head};
  head = item;
}

uint32_t InvokeQueue::NewItem() {
  items_.emplace_back();
  return static_cast<uint32_t>(items_.size() - 1);
}

void InvokeQueue::Release(uint32_t slot) {
  Entry& e = *slots_[slot];
  if (e.seq == 0) return;
  auto it = byOwner_.find(e.ownerKey);
  if (it != byOwner_.end()) {
    std::erase(it->second, slot);
    if (it->second.empty()) byOwner_.erase(it);
  }
  --live_;
  if (slot == running_) {
    e.seq = 0;  // the call is running: it and its slot go when it returns
    return;
  }
  e = Entry{};  // lets go of what the call holds; its items on the wheel are now stale
  free_.push_back(slot);
}

void InvokeQueue::Cancel(const Component* owner, std::string_view name) {
  auto it = byOwner_.find(owner);
  if (it == byOwner_.end()) return;
  const std::vector<uint32_t> slots = it->second;  // Release edits the list
  for (uint32_t slot : slots)
    if (name.empty() || slots_[slot]->name == name) Release(slot);
}

bool InvokeQueue::IsInvoking(const Component* owner, std::string_view name) const {
  auto it = byOwner_.find(owner);
  if (it == byOwner_.end()) return false;
  for (uint32_t slot : it->second)
    if (slots_[slot]->name == name) return true;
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
    uint32_t* link = &wheel_[static_cast<size_t>(k) & (kSlices - 1)];
    while (*link != kNone) {
      const uint32_t item = *link;
      Due& d = items_[item];
      if (!(d.due <= limit)) {
        link = &d.next;  // a later turn's, or later in this slice
        continue;
      }
      *link = d.next;
      const Entry& e = *slots_[d.slot];
      // Not cancelled or rescheduled since.
      if (e.seq == d.seq && e.due == d.due) {
        if (e.frame >= frame)
          notYet_.push_back(d);
        else
          ready_.emplace_back(d.seq, d.slot);
      }
      d.next = freeItem_;
      freeItem_ = item;
    }
  }
  cursor_ = end;
  for (const Due& d : notYet_) Place(d.due, d.seq, d.slot, end);
  if (ready_.empty()) return;
  std::sort(ready_.begin(), ready_.end());  // sequence numbers are unique: one order
  // Calls may schedule others, which only touches the wheel; Run itself is
  // never entered from a call.
  for (const auto& [seq, slot] : ready_) {
    // An earlier call of the batch may have cancelled this one.
    if (slots_[slot]->seq != seq) continue;
    if (!slots_[slot]->owner) {
      Release(slot);
      continue;
    }
    Entry& e = *slots_[slot];
    if (!(e.rate > 0)) {
      auto call = std::move(e.call);
      Release(slot);  // a call that ran once is no longer pending while it runs
      call();
      continue;
    }
    // A repeating call runs where it is kept: entries stay put while calls
    // add others, and one cancelled while it runs keeps its slot until it
    // returns.
    running_ = slot;
    e.call();
    running_ = kNone;
    if (e.seq != seq) {
      e = Entry{};
      free_.push_back(slot);
      continue;
    }
    // A next time already due waits for the next frame, so a call runs at
    // most once a frame.
    e.due += e.rate;
    Push(slot);
  }
}

void InvokeQueue::ForgetDeadOwners() {
  for (uint32_t slot = 0; slot < slots_.size(); ++slot)
    if (slots_[slot]->seq != 0 && !slots_[slot]->owner) Release(slot);
}

}  // namespace engine
