#pragma once
// The engine: the object world, the clocks, routines, delayed calls, scenes
// and services of one running game. Exactly one engine is current at a time;
// the static facades (Time, Random, PlayerPrefs, SceneManager, ...) act on it.
// Tests create a fresh engine per test.
#include <cstdint>
#include <memory>
#include <random>
#include <string>
#include <type_traits>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "engine/component.h"
#include "engine/game_object.h"
#include "engine/handle.h"
#include "engine/random_bits.h"
#include "engine/routine.h"
#include "engine/scene_manager.h"
#include "engine/subsystem.h"

namespace engine {

struct EngineConfig {
  std::string dataDir;  // resolved data directory (DataDir::Resolve)
  uint64_t seed = 1;
  bool headless = true;
  float fixedDeltaTime = 0.02f;
};

struct CloneMap {
  std::unordered_map<const GameObject*, GameObject*> objects;
  std::unordered_map<const Component*, Component*> components;
  GameObject* Map(const GameObject* original) const;
  Component* Map(const Component* original) const;
  template <class T>
  T* MapAs(const T* original) const {
    return static_cast<T*>(Map(static_cast<const Component*>(original)));
  }
};

class PrefsStore;
class InvokeQueue;

class Engine {
 public:
  explicit Engine(EngineConfig config);
  ~Engine();
  Engine(const Engine&) = delete;
  Engine& operator=(const Engine&) = delete;

  static Engine* Current() { return current_; }
  // Inline: components ask for the engine (clocks, random numbers, services)
  // hundreds of times a frame, so an optimised build reads the pointer and
  // nothing else. Asking with no engine running is a programming error,
  // never the player's doing: builds with assertions (the sanitizer pass)
  // stop with a clear message; elsewhere it faults at the first use.
  static Engine& Get() {
#ifndef NDEBUG
    if (!current_) [[unlikely]]
      NoEngine();
#endif
    return *current_;
  }
  const EngineConfig& config() const { return config_; }
  bool headless() const { return config_.headless; }

  // One whole frame, in the documented order, given the real frame time.
  void Frame(float realDeltaSeconds);
  // Runs frames of a fixed real time until `gameSeconds` of game time passed.
  void RunFor(double gameSeconds, float frameTime = 1.0f / 60.0f);
  // OnApplicationQuit on every component, then OnDisable and OnDestroy.
  void Quit();
  bool isQuitting() const { return quitting_; }
  // Set by the app when the window is closed; loops stop at the end of the frame.
  void RequestQuit() { quitRequested_ = true; }
  bool quitRequested() const { return quitRequested_; }

  // Services are looked up on hot paths (every input query), so each type
  // gets a small slot number once per process and the lookup is an index.
  template <class T>
  T& Service() {
    const size_t slot = ServiceSlot<T>();
    if (slot < services_.size() && services_[slot]) return static_cast<T&>(*services_[slot]);
    auto owned = std::make_unique<T>();
    T& ref = *owned;
    AddService(slot, std::move(owned), HooksOf<T>());
    return ref;
  }
  template <class T>
  T* FindService() {
    const size_t slot = ServiceSlot<T>();
    return slot < services_.size() ? static_cast<T*>(services_[slot]) : nullptr;
  }

  // Objects.
  GameObject* CreateObject(std::string name, Transform* parent);
  void Destroy(GameObject* object);
  void Destroy(Component* component);
  GameObject* Instantiate(const GameObject* original, Transform* parent, CloneMap* map = nullptr);
  void DontDestroyOnLoad(GameObject* object);
  template <class F>
  void ForEachObject(F&& f) const {
    for (auto& o : objects_)
      if (o && !o->destroyQueued_) f(*o);
  }
  size_t ObjectCount() const;
  HandleTable& handles() { return handles_; }

  // Scenes.
  void RegisterScene(int buildIndex, std::string name, SceneBuilder builder);
  int SceneCount() const { return static_cast<int>(builders_.size()); }
  void LoadScene(int buildIndex);
  std::shared_ptr<AsyncOperation> LoadSceneAsync(int buildIndex);
  Scene& ActiveScene() { return *activeScene_; }

  // Clocks.
  float deltaTime() const { return deltaTime_; }
  float unscaledDeltaTime() const { return unscaledDeltaTime_; }
  double time() const { return time_; }
  double unscaledTime() const { return unscaledTime_; }
  float timeScale() const { return timeScale_; }
  void SetTimeScale(float s);
  float fixedDeltaTime() const { return config_.fixedDeltaTime; }
  uint64_t frameCount() const { return frameCount_; }
  // Different for every engine of the process, so what is remembered for one
  // engine's frame never passes for another's.
  uint64_t id() const { return id_; }
  RandomBits& random() { return random_; }
  PrefsStore& prefs() { return *prefs_; }

  // Routines and delayed calls (used through Component).
  RoutineId StartRoutine(Component* owner, Routine::Handle handle);
  void StopRoutine(RoutineId id);
  void StopRoutines(const Component* owner);
  void StopRoutinesOf(const GameObject* object);
  size_t RoutineCount() const;
  void AddInvoke(Component* owner, std::string_view name, float delay, float rate, std::function<void()> call);
  void CancelInvoke(const Component* owner, std::string_view name);  // empty name: all
  bool IsInvoking(const Component* owner, std::string_view name) const;
  RoutineId StartNestedRoutine(Routine::Handle child, Routine::Handle parent);

  // Lifecycle plumbing (used by GameObject and Component).
  void OnComponentAttached(Component* c);
  void ActivateComponent(Component* c);    // object became active in the hierarchy
  void DeactivateComponent(Component* c);  // object left the active hierarchy
  void NotifyDeactivated(GameObject& object);

 private:
  struct RoutineEntry {
    RoutineId id;
    Ref<Component> owner;
    const GameObject* object;
    Routine::Handle handle;
    bool done = false;
  };
  void RunStarts();
  void RunFixedSteps();
  void RunUpdates();
  void RunRoutines();
  void RunInvokes();
  void RunLateUpdates();
  void RunDestruction();
  void RunSceneLoad();
  bool ResumeRoutine(RoutineEntry& r);
  bool WaitOver(const WaitState& w) const;
  void DestroyNow(GameObject* object);
  void ForgetDestroyed();
  // The phase lists hold the components that are enabled on active objects
  // (and have work in that phase), kept in creation order.
  void JoinPhases(Component* c);
  void LeavePhases(Component* c);
  void ApplyPhaseChanges();
  template <unsigned Phase>
  void RunPhase(std::vector<Component*>& list);
  void DestroyComponentNow(Component* c);
  void UnloadScene();
  GameObject* CloneRecursive(const GameObject* original, Transform* parent, CloneMap& map);

  friend class Component;  // its base per-frame hooks set phasesDropped_
  static Engine* current_;
  const uint64_t id_ = NextId();
  static uint64_t NextId();
  [[noreturn]] static void NoEngine();
  Engine* previous_ = nullptr;
  EngineConfig config_;
  HandleTable handles_;
  std::vector<std::unique_ptr<GameObject>> objects_;
  std::vector<Component*> components_;  // creation order; null when gone
  std::vector<Component*> pendingStart_;
  // Per phase, the components that may have work in it, in creation order.
  std::vector<Component*> fixedUpdaters_, updaters_, lateUpdaters_;
  std::vector<std::pair<Component*, bool>> phaseChanges_;  // made while a phase runs
  std::vector<std::pair<Component*, bool>> applyingChanges_;
  bool inPhase_ = false;
  unsigned phasesDropped_ = 0;  // phases some listed component showed it has no work in
  size_t gaps_ = 0;             // freed entries of the object and component lists
  static constexpr size_t kGapsBeforeCompaction = 64;
  std::vector<GameObject*> destroyQueue_;
  std::vector<Component*> componentDestroyQueue_;
  std::vector<RoutineEntry> routines_;
  std::unique_ptr<InvokeQueue> invokes_;
  RoutineId nextRoutineId_ = 1;
  static size_t NextServiceSlot();
  // Numbered while the program starts (no engine exists then), so a lookup
  // reads the number without asking whether it was given yet.
  template <class T>
  static inline const size_t kServiceSlot = NextServiceSlot();
  template <class T>
  static size_t ServiceSlot() {
    return kServiceSlot<T>;
  }
  // The frame calls each hook only on the services that have their own: a
  // hook a service inherits from Subsystem does nothing. A member found in
  // the base has the base's member pointer type, so this is known when the
  // service is created.
  enum : unsigned {
    kFrameBeginHook = 1,
    kFixedStepHook = 2,
    kTweensHook = 4,
    kLateUpdateHook = 8,
    kRenderHook = 16,
    kObjectDestroyedHook = 32,
    kObjectDeactivatedHook = 64,
  };
  template <class T>
  static constexpr unsigned HooksOf() {
    unsigned hooks = 0;
    if (!std::is_same_v<decltype(&T::OnFrameBegin), decltype(&Subsystem::OnFrameBegin)>) hooks |= kFrameBeginHook;
    if (!std::is_same_v<decltype(&T::OnFixedStep), decltype(&Subsystem::OnFixedStep)>) hooks |= kFixedStepHook;
    if (!std::is_same_v<decltype(&T::OnTweens), decltype(&Subsystem::OnTweens)>) hooks |= kTweensHook;
    if (!std::is_same_v<decltype(&T::OnLateUpdate), decltype(&Subsystem::OnLateUpdate)>) hooks |= kLateUpdateHook;
    if (!std::is_same_v<decltype(&T::OnRender), decltype(&Subsystem::OnRender)>) hooks |= kRenderHook;
    if (!std::is_same_v<decltype(&T::OnObjectDestroyed), decltype(&Subsystem::OnObjectDestroyed)>)
      hooks |= kObjectDestroyedHook;
    if (!std::is_same_v<decltype(&T::OnObjectDeactivated), decltype(&Subsystem::OnObjectDeactivated)>)
      hooks |= kObjectDeactivatedHook;
    return hooks;
  }
  void AddService(size_t slot, std::unique_ptr<Subsystem> service, unsigned hooks);
  std::vector<Subsystem*> services_;  // by slot; null where not created
  std::vector<std::unique_ptr<Subsystem>> serviceOrder_;
  // Per hook, the services that have it, in creation order.
  std::vector<Subsystem*> frameBeginHooks_, fixedStepHooks_, tweensHooks_, lateUpdateHooks_, renderHooks_,
      objectDestroyedHooks_, objectDeactivatedHooks_;
  std::vector<std::pair<std::string, SceneBuilder>> builders_;
  std::unique_ptr<Scene> activeScene_;
  int pendingLoad_ = -1;
  std::shared_ptr<AsyncOperation> asyncLoad_;
  std::unique_ptr<PrefsStore> prefs_;
  RandomBits random_;
  float deltaTime_ = 0, unscaledDeltaTime_ = 0, timeScale_ = 1;
  double time_ = 0, unscaledTime_ = 0, fixedTime_ = 0, fixedAccumulator_ = 0;
  uint64_t frameCount_ = 0;
  bool quitting_ = false;
  bool quitRequested_ = false;
  bool inUpdatePhase_ = false;
};

// Free operations on the current engine, for the scene code that uses them most.
void Destroy(GameObject* object);
void Destroy(Component* component);
GameObject* Instantiate(const GameObject* original, Transform* parent = nullptr);
void DontDestroyOnLoad(GameObject* object);

template <class T>
T* FindObjectOfType(bool includeInactive = false) {
  T* found = nullptr;
  Engine::Get().ForEachObject([&](GameObject& o) {
    if (found || (!includeInactive && !o.activeInHierarchy())) return;
    for (auto& c : o.components())
      if (auto* t = dynamic_cast<T*>(c.get())) {
        found = t;
        return;
      }
  });
  return found;
}
template <class T>
std::vector<T*> FindObjectsOfType(bool includeInactive = false) {
  std::vector<T*> out;
  Engine::Get().ForEachObject([&](GameObject& o) {
    if (!includeInactive && !o.activeInHierarchy()) return;
    for (auto& c : o.components())
      if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
  });
  return out;
}

}  // namespace engine
