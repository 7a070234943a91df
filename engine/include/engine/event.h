#pragma once
// Static events. Subscribers add a handler with an owner key and remove it by
// that key; handlers may subscribe and unsubscribe while the event is being
// raised (removed handlers are skipped, added ones wait for the next raise).
// Raising allocates nothing.
#include <functional>
#include <vector>

namespace engine {

template <class... Args>
class Event {
 public:
  using Handler = std::function<void(Args...)>;

  void Add(const void* owner, Handler handler) { entries_.push_back({owner, std::move(handler), true}); }
  void Remove(const void* owner) {
    for (auto& e : entries_)
      if (e.owner == owner) e.live = false;
    if (depth_ == 0) Compact();
  }
  void Invoke(Args... args) {
    ++depth_;
    const size_t n = entries_.size();
    for (size_t i = 0; i < n; ++i)
      if (entries_[i].live) entries_[i].handler(args...);
    if (--depth_ == 0) Compact();
  }
  size_t Count() const {
    size_t n = 0;
    for (auto& e : entries_) n += e.live ? 1 : 0;
    return n;
  }
  bool Has(const void* owner) const {
    for (auto& e : entries_)
      if (e.live && e.owner == owner) return true;
    return false;
  }
  void Clear() {
    for (auto& e : entries_) e.live = false;
    if (depth_ == 0) Compact();
  }

 private:
  struct Entry {
    const void* owner;
    Handler handler;
    bool live;
  };
  void Compact() {
    std::erase_if(entries_, [](const Entry& e) { return !e.live; });
  }
  std::vector<Entry> entries_;
  int depth_ = 0;
};

}  // namespace engine
