#pragma once
// The static `instance` field of a single-instance component. It holds a
// handle, so it reads as null once its component is destroyed, and it is
// listed in a registry so that tests can prove no instance outlives its scene.
#include <string>
#include <vector>

#include "engine/handle.h"

namespace engine {

class InstanceSlotBase {
 public:
  InstanceSlotBase();
  virtual ~InstanceSlotBase();
  InstanceSlotBase(const InstanceSlotBase&) = delete;
  InstanceSlotBase& operator=(const InstanceSlotBase&) = delete;
  virtual bool IsSet() const = 0;
  virtual void Clear() = 0;
  // Which slots still name a live object.
  static std::vector<const InstanceSlotBase*> LiveSlots();
  static void ClearAll();
};

template <class T>
class Instance final : public InstanceSlotBase {
 public:
  Instance& operator=(T* object) {
    ref_ = Ref<T>(object);
    return *this;
  }
  T* Get() const { return ref_.Get(); }
  T* operator->() const { return Get(); }
  explicit operator bool() const { return Get() != nullptr; }
  bool operator==(const T* p) const { return Get() == p; }
  bool IsSet() const override { return Get() != nullptr; }
  void Clear() override { ref_.Reset(); }

 private:
  Ref<T> ref_;
};

}  // namespace engine
