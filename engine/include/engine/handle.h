#pragma once
// Generational handles. Every scene object and component owns a slot in the
// engine's handle table; a handle to a destroyed one reads as null. Slot
// generations come from one counter for the whole process, so a handle taken
// in one engine never matches a slot of a later engine (tests build many).
#include <cstddef>
#include <cstdint>
#include <vector>

namespace engine {

class Object;

struct HandleId {
  uint32_t index = 0;
  uint32_t generation = 0;  // 0 is never issued: a default id is null
  constexpr bool operator==(const HandleId&) const = default;
};

class HandleTable {
 public:
  HandleId Add(Object* object);
  void Remove(HandleId id);
  // A null id (generation 0) needs no test of its own: it matches only a
  // free slot, whose object is null.
  Object* Get(HandleId id) const {
    if (id.index >= count_) return nullptr;
    const Slot& s = slots_[id.index];
    return s.generation == id.generation ? s.object : nullptr;
  }
  size_t LiveCount() const { return slots_.size() - free_.size(); }

 private:
  friend class Engine;
  template <class T>
  friend class Ref;
  friend HandleTable* CurrentHandleTable();
  // The current engine's table; the engine sets it whenever it sets the
  // current engine, so a handle read needs no call into the engine. With no
  // engine it is an empty table, so a read needs no test for that either.
  static HandleTable* current_;
  static HandleTable none_;
  struct Slot {
    Object* object = nullptr;
    uint32_t generation = 0;
  };
  std::vector<Slot> slots_;
  uint32_t count_ = 0;  // slots_.size(), kept for the bound test of every read
  std::vector<uint32_t> free_;
};

// Not constinit: the browser's standard library has no constant-initialised
// vector. A read before its constructor ran still sees count_ zero (static
// storage starts zeroed) and returns null without touching the vectors.
inline HandleTable HandleTable::none_{};
inline constinit HandleTable* HandleTable::current_ = &HandleTable::none_;

// The table of the current engine, or null when no engine exists.
inline HandleTable* CurrentHandleTable() {
  return HandleTable::current_ == &HandleTable::none_ ? nullptr : HandleTable::current_;
}

// Base of everything a handle can name.
class Object {
 public:
  Object() = default;
  // Copies (template instantiation) get their own slot when registered.
  Object(const Object&) {}
  Object& operator=(const Object&) { return *this; }
  virtual ~Object() = default;
  HandleId handle() const { return handle_; }

 private:
  friend class Engine;
  friend class GameObject;
  HandleId handle_;
};

template <class T>
class Ref {
 public:
  Ref() = default;
  Ref(std::nullptr_t) {}
  Ref(T* object) : id_(object ? static_cast<const Object*>(object)->handle() : HandleId{}) {}
  T* Get() const { return static_cast<T*>(HandleTable::current_->Get(id_)); }
  T* operator->() const { return Get(); }
  T& operator*() const { return *Get(); }
  explicit operator bool() const { return Get() != nullptr; }
  bool operator==(const Ref& o) const { return id_ == o.id_; }
  bool operator==(const T* p) const { return Get() == p; }
  void Reset() { id_ = {}; }
  HandleId id() const { return id_; }

 private:
  HandleId id_;
};

}  // namespace engine
