#pragma once
// Static events. Subscribers add a handler with an owner key and remove it by
// that key; handlers may subscribe and unsubscribe while the event is being
// raised (removed handlers are skipped, added ones wait for the next raise).
// Raising allocates nothing.
//
// A subscriber that should not outlive its subscription holds the
// Connection that Connect returns: the handler leaves the event when the
// Connection is destroyed, replaced or disconnected, whichever comes first.
#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace engine {

class Connection {
 public:
  Connection() = default;
  Connection(Connection&& other) noexcept
      : key_(std::move(other.key_)), remove_(std::exchange(other.remove_, nullptr)) {}
  Connection& operator=(Connection&& other) noexcept {
    if (this != &other) {
      Disconnect();
      key_ = std::move(other.key_);
      remove_ = std::exchange(other.remove_, nullptr);
    }
    return *this;
  }
  // A copy is not connected: a subscription has one holder, and a copied
  // holder (a cloned component) makes its own.
  Connection(const Connection&) {}
  Connection& operator=(const Connection& other) {
    if (this != &other) Disconnect();
    return *this;
  }
  ~Connection() { Disconnect(); }

  void Disconnect() {
    if (auto remove = std::exchange(remove_, nullptr)) remove(key_.get());
    key_.reset();
  }
  bool Connected() const { return remove_ != nullptr; }

 private:
  template <class...>
  friend class Event;
  // The key is a byte of its own so that it stays the same when the
  // Connection moves.
  Connection(std::unique_ptr<char> key, std::function<void(const void*)> remove)
      : key_(std::move(key)), remove_(std::move(remove)) {}
  std::unique_ptr<char> key_;
  std::function<void(const void*)> remove_;
};

template <class... Args>
class Event {
 public:
  using Handler = std::function<void(Args...)>;

  void Add(const void* owner, Handler handler) { entries_.push_back({owner, std::move(handler), true}); }
  // The event must outlive the Connection (the game's events are static).
  [[nodiscard]] Connection Connect(Handler handler) {
    auto key = std::make_unique<char>();
    Add(key.get(), std::move(handler));
    return Connection(std::move(key), [this](const void* owner) { Remove(owner); });
  }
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
