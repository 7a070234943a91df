#pragma once
// The common base of the few single-instance services that may live across
// scene loads (the advertisement wrapper, analytics, timers, the mini-game
// manager). The instance is set when the component is created; Instance()
// answers null once the application has begun to quit.
//
// With isPersistent on, the object survives scene loads and a second object
// created while an instance exists destroys itself; with it off, the newest
// object becomes the instance.
#include "engine/engine.h"
#include "engine/instance.h"

template <class T>
class SingletonBehaviour : public engine::Component {
 public:
  bool isPersistent = false;

  static T* Instance() {
    engine::Engine* e = engine::Engine::Current();
    if (!e || e->isQuitting()) return nullptr;
    return instance_.Get();
  }

 protected:
  void Awake() override {
    T* self = static_cast<T*>(this);
    if (isPersistent) {
      if (instance_ && instance_.Get() != self) {
        engine::Destroy(gameObject());
        return;
      }
      instance_ = self;
      if (!transform().parent()) engine::DontDestroyOnLoad(gameObject());
    } else {
      instance_ = self;
    }
  }

  // True when this object is the one instance (a duplicate is on its way out).
  bool IsTheInstance() const { return instance_.Get() == static_cast<const T*>(this); }

 private:
  static inline engine::Instance<T> instance_;
};
