#pragma once
// The base of every scene component.
//
// Lifecycle, in the order the engine calls it:
//   Awake       once: at creation on an active object, else at the object's
//               first activation.
//   OnEnable    at every activation of an enabled component (after Awake).
//   Start       once, before the first Update, at the start of a frame.
//   FixedUpdate every fixed step (0.02 s of game time), then triggers.
//   Update      every frame, in creation order.
//   LateUpdate  every frame after routines, delayed calls and tweens.
//   OnDisable   at every deactivation or disabling, and before destruction.
//   OnDestroy   once, when destroyed (only if Awake ran).
//   OnApplicationQuit on quitting, before the final OnDisable/OnDestroy.
// Disabling a component stops its updates but not its routines;
// deactivating its object stops both. Delayed calls survive deactivation and
// end with destruction.
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>

#include "engine/handle.h"
#include "engine/routine.h"

namespace engine {

class GameObject;
class Transform;
class Collider;
struct CloneMap;

class Component : public Object {
 public:
  Component() = default;
  Component(const Component& o) : Object(o), enabled_(o.enabled_) {}
  Component& operator=(const Component&) = delete;
  ~Component() override = default;

  GameObject* gameObject() const { return gameObject_; }
  Transform& transform() const;

  bool enabled() const { return enabled_; }
  void SetEnabled(bool enabled);
  bool isActiveAndEnabled() const;
  bool awoken() const { return awoken_; }
  bool started() const { return started_; }
  size_t listIndex() const { return listIndex_; }
  // False once the component showed it has no handler of its own for the
  // trigger event (0 enter, 1 stay, 2 exit).
  bool WantsTriggerEvent(int event) const { return !(phasesUnused_ & (kTriggerEnter << event)); }

  virtual void Awake() {}
  virtual void OnEnable() {}
  virtual void Start() {}
  // The base versions of the three per-frame hooks note that the component
  // has none of its own, and the engine stops calling it for that phase
  // (most components have no per-frame work). An override must not call them.
  // Out of line, so the phase loops do not test each call for them.
  virtual void FixedUpdate();
  virtual void Update();
  virtual void LateUpdate();
  virtual void OnDisable() {}
  virtual void OnDestroy() {}
  virtual void OnApplicationQuit() {}
  // Likewise, a component without its own trigger handlers stops being
  // offered those events.
  virtual void OnTriggerEnter(Collider&) { phasesUnused_ |= kTriggerEnter; }
  virtual void OnTriggerStay(Collider&) { phasesUnused_ |= kTriggerStay; }
  virtual void OnTriggerExit(Collider&) { phasesUnused_ |= kTriggerExit; }
  // After this component was copied from a template: map references to
  // objects inside the copied hierarchy onto their copies.
  virtual void OnCloned(const CloneMap&) {}

  // Routines (see routine.h). Returns 0 when the routine ended at once.
  RoutineId StartCoroutine(Routine routine);
  void StopCoroutine(RoutineId id);
  void StopAllCoroutines();

  // Delayed calls by name, in game time.
  void Invoke(std::string_view name, float delay, std::function<void()> call);
  void InvokeRepeating(std::string_view name, float delay, float rate, std::function<void()> call);
  void CancelInvoke(std::string_view name);
  void CancelInvoke();
  bool IsInvoking(std::string_view name) const;

  template <class T>
  T* GetComponent() const;

 private:
  friend class GameObject;
  friend class Engine;
  GameObject* gameObject_ = nullptr;
  bool enabled_ = true;
  bool awoken_ = false;
  bool started_ = false;
  bool enableCalled_ = false;  // OnEnable ran without a matching OnDisable
  bool destroyed_ = false;
  // Started, OnEnable ran and not destroyed: the per-frame hooks may run.
  // One flag for the phase loops to test; the three above change only
  // through the setters below.
  bool runsInPhases_ = false;
  void MarkStarted() {
    started_ = true;
    runsInPhases_ = enableCalled_ && !destroyed_;
  }
  void MarkEnableCalled(bool called) {
    enableCalled_ = called;
    runsInPhases_ = called && started_ && !destroyed_;
  }
  void MarkDestroyed() {
    destroyed_ = true;
    runsInPhases_ = false;
  }
  size_t listIndex_ = 0;  // position in the engine's update list
  static constexpr unsigned kFixedPhase = 1, kUpdatePhase = 2, kLatePhase = 4;
  static constexpr unsigned kAllPhases = kFixedPhase | kUpdatePhase | kLatePhase;
  static constexpr unsigned kTriggerEnter = 8, kTriggerStay = 16, kTriggerExit = 32;
  unsigned phasesUnused_ = 0;
  // Marks the phase unused here and tells the engine its list has one to drop.
  void DropPhase(unsigned phase);
  // The hooks above that T leaves to this base, known from T's type: a
  // member found in the base has the base's member pointer type. Marked when
  // the component is made, they keep it out of those phase lists from its
  // first activation on, instead of after the first call to the base hook. A
  // hook T makes private cannot be looked at and counts as its own.
  template <class T>
  static constexpr unsigned BaseHooksOf() {
    unsigned hooks = 0;
    if constexpr (requires { &T::FixedUpdate; })
      if (std::is_same_v<decltype(&T::FixedUpdate), void (Component::*)()>) hooks |= kFixedPhase;
    if constexpr (requires { &T::Update; })
      if (std::is_same_v<decltype(&T::Update), void (Component::*)()>) hooks |= kUpdatePhase;
    if constexpr (requires { &T::LateUpdate; })
      if (std::is_same_v<decltype(&T::LateUpdate), void (Component::*)()>) hooks |= kLatePhase;
    if constexpr (requires { &T::OnTriggerEnter; })
      if (std::is_same_v<decltype(&T::OnTriggerEnter), void (Component::*)(Collider&)>) hooks |= kTriggerEnter;
    if constexpr (requires { &T::OnTriggerStay; })
      if (std::is_same_v<decltype(&T::OnTriggerStay), void (Component::*)(Collider&)>) hooks |= kTriggerStay;
    if constexpr (requires { &T::OnTriggerExit; })
      if (std::is_same_v<decltype(&T::OnTriggerExit), void (Component::*)(Collider&)>) hooks |= kTriggerExit;
    return hooks;
  }
  std::unique_ptr<Component> (*cloner_)(const Component&) = nullptr;
};

}  // namespace engine

#include "engine/game_object.h"

namespace engine {
template <class T>
T* Component::GetComponent() const {
  return gameObject_->GetComponent<T>();
}
// Inline: components read their transform many times a frame.
inline Transform& Component::transform() const { return gameObject_->transform(); }
}  // namespace engine
