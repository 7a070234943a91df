/*
 * Runs the game frame by frame and owns what lives in it: objects, routines, delayed calls,
 * services and the active scene. Frame calls the phases in a fixed order, and changes that would
 * disturb a running pass are held back: phase lists change after the pass, finished routines are
 * freed after the last resume, and destruction and scene loads wait for the end of the frame.
 * Objects and components know their own place in the engine's lists, so removal only empties a
 * slot, and a later compaction renumbers the rest. Components enter through ActivateComponent and
 * leave through DeactivateComponent, which keep OnEnable and OnDisable paired.
 */
#include "engine/engine.h"

#include <algorithm>
#include <cassert>
#include <cstdio>
#include <cstdlib>
#include <limits>

#include "engine/data_dir.h"
#include "engine/log.h"
#include "invoke_queue.h"
#include "prefs_store.h"

namespace engine {

Engine* Engine::current_ = nullptr;

// The counter is shared by the whole process, so a slot number means the same service type
// position in each engine and may lie beyond the end of a given engine's services_.
size_t Engine::NextServiceSlot() {
  static size_t next = 0;
  return next++;
}

// Counts from 1, so 0 is never handed out.
uint64_t Engine::NextId() {
  static uint64_t next = 0;
  return ++next;
}

void Engine::NoEngine() {
  std::fprintf(stderr, "fatal: no engine is running\n");
  std::abort();
}

// Engines can nest: the new one becomes current and remembers the one before, which the destructor
// puts back. They must therefore end in the reverse order of their creation.
Engine::Engine(EngineConfig config) : config_(std::move(config)), random_(config_.seed) {
  previous_ = current_;
  current_ = this;
  HandleTable::current_ = &handles_;
  if (!config_.dataDir.empty() && !files::CreateDirectories(config_.dataDir))
    Log::Warning("data directory ", config_.dataDir, " could not be created; settings will not be kept");
  prefs_ = std::make_unique<PrefsStore>(config_.dataDir.empty() ? std::string() : config_.dataDir + "/prefs.txt");
  activeScene_ = std::make_unique<Scene>(-1, "empty");
  invokes_ = std::make_unique<InvokeQueue>();
}

// The order matters. Objects go first, while services can still answer their callbacks, then
// routine frames, then services, and the current engine is switched back last because destructors
// may still ask for it. After Quit the unload has already happened and is skipped.
Engine::~Engine() {
  if (!quitting_) {
    // Tear down as an unload does, so every subscriber leaves its events.
    quitting_ = true;
    for (auto& o : objects_)
      if (o) o->keptAcrossLoads_ = false;
    UnloadScene();
  }
  for (auto& r : routines_)
    if (r.handle) r.handle.destroy();
  routines_.clear();
  // These lists hold plain pointers into serviceOrder_, so they are emptied before the services
  // are freed.
  for (auto* hooks : {&frameBeginHooks_, &fixedStepHooks_, &tweensHooks_, &lateUpdateHooks_, &renderHooks_,
                      &objectDestroyedHooks_, &objectDeactivatedHooks_})
    hooks->clear();
  serviceOrder_.clear();
  services_.clear();
  current_ = previous_;
  HandleTable::current_ = previous_ ? &previous_->handles_ : &HandleTable::none_;
}

// serviceOrder_ owns the service; the slot table and the hook lists only point to it. Services
// sharing a hook are called in the order they were added.
void Engine::AddService(size_t slot, std::unique_ptr<Subsystem> service, unsigned hooks) {
  Subsystem* s = service.get();
  if (services_.size() <= slot) services_.resize(slot + 1, nullptr);
  services_[slot] = s;
  serviceOrder_.push_back(std::move(service));
  if (hooks & kFrameBeginHook) frameBeginHooks_.push_back(s);
  if (hooks & kFixedStepHook) fixedStepHooks_.push_back(s);
  if (hooks & kTweensHook) tweensHooks_.push_back(s);
  if (hooks & kLateUpdateHook) lateUpdateHooks_.push_back(s);
  if (hooks & kRenderHook) renderHooks_.push_back(s);
  if (hooks & kObjectDestroyedHook) objectDestroyedHooks_.push_back(s);
  if (hooks & kObjectDeactivatedHook) objectDeactivatedHooks_.push_back(s);
}

// ---------------------------------------------------------------- the frame

void Engine::Frame(float realDelta) {
  // The clocks move before anything runs, so all phases of a frame see the same times. With a
  // realDelta of 0.02 and a scale of 0.5, time_ gains 0.01 and unscaledTime_ gains 0.02.
  ++frameCount_;
  unscaledDeltaTime_ = realDelta;
  deltaTime_ = realDelta * timeScale_;
  time_ += deltaTime_;
  unscaledTime_ += realDelta;

  // Looping by index stays valid if a hook adds a service and the vector grows.
  for (size_t i = 0; i < frameBeginHooks_.size(); ++i) frameBeginHooks_[i]->OnFrameBegin();  // 1 input
  RunStarts();                                                                               // 2
  RunFixedSteps();                                                                           // 3
  RunUpdates();                                                                              // 4
  RunRoutines();                                                                             // 5
  RunInvokes();
  for (size_t i = 0; i < tweensHooks_.size(); ++i) tweensHooks_[i]->OnTweens(deltaTime_, realDelta);  // 6
  RunLateUpdates();                                                                                   // 7
  for (size_t i = 0; i < lateUpdateHooks_.size(); ++i) lateUpdateHooks_[i]->OnLateUpdate(deltaTime_);
  if (!config_.headless)
    for (size_t i = 0; i < renderHooks_.size(); ++i) renderHooks_[i]->OnRender();  // 8
  // The destroy queues are emptied before a scene load, as the unload frees objects those queues
  // may point to.
  RunDestruction();                                                                // 9
  RunSceneLoad();                                                                  // 10
}

// Counts game time, so the time scale changes the number of frames: 1 second at a frameTime of
// 0.25 takes 4 frames at scale 1 and 8 at scale 0.5. At scale 0 the limit ends it after 4 + 2 = 6.
// frameTime must not be 0, as it is a divisor.
void Engine::RunFor(double gameSeconds, float frameTime) {
  double end = time_ + gameSeconds;
  // A time scale of 0 would never reach the end; such a run stops after the
  // same number of frames a scale of 1 would take.
  uint64_t maxFrames = frameCount_ + static_cast<uint64_t>(gameSeconds / frameTime) + 2;
  // The small tolerance keeps rounding in the summed times from costing one extra frame.
  while (time_ + 1e-9 < end && !quitRequested_) {
    Frame(frameTime);
    if (timeScale_ == 0 && frameCount_ >= maxFrames) break;
  }
}

void Engine::RunStarts() {
  if (pendingStart_.empty()) return;
  std::vector<Component*> batch;
  // The batch is taken out first, so components enabled by a Start call collect in pendingStart_
  // for the next frame and do not grow the list being walked.
  batch.swap(pendingStart_);
  for (Component* c : batch) {
    // A component switched off and on before its Start is queued twice; started_ makes the second
    // entry harmless.
    if (c->destroyed_ || c->started_) continue;
    if (!c->isActiveAndEnabled()) continue;  // queued again when it next becomes enabled
    c->MarkStarted();
    c->Start();
  }
}

// Turns uneven frames into equal steps and carries the rest over. With a step of 0.02 and a frame
// of 0.05, two steps run and 0.01 stays in the accumulator. A long frame runs as many steps as it
// covers, and a step of 0 or less turns fixed updates off.
void Engine::RunFixedSteps() {
  const float step = config_.fixedDeltaTime;
  if (step <= 0) return;
  fixedAccumulator_ += deltaTime_;
  const float frameDelta = deltaTime_;
  while (fixedAccumulator_ + 1e-7 >= step) {
    fixedAccumulator_ -= step;
    fixedTime_ += step;
    deltaTime_ = step;  // deltaTime reads as the fixed step inside fixed updates
    RunPhase<Component::kFixedPhase>(fixedUpdaters_);
    for (size_t i = 0; i < fixedStepHooks_.size(); ++i) fixedStepHooks_[i]->OnFixedStep(step);
  }
  // The later phases of this frame need the frame's own delta back.
  deltaTime_ = frameDelta;
}

// The hook is a template argument, so each phase calls its hook as a plain
// virtual call; the loop is the hottest path of the frame (a few hundred
// components each frame).
template <unsigned Phase>
void Engine::RunPhase(std::vector<Component*>& list) {
  // While this is set, JoinPhases and LeavePhases only take notes. That keeps the list unchanged,
  // and with it the raw pointer walked below.
  inPhase_ = true;
  const size_t n = list.size();
  auto run = [](Component* c) {
    // Not started yet, or left during this phase (the list changes only
    // after it): skip.
    if (!c->runsInPhases_) return;
    if constexpr (Phase == Component::kFixedPhase)
      c->FixedUpdate();
    else if constexpr (Phase == Component::kUpdatePhase)
      c->Update();
    else
      c->LateUpdate();
  };
  // No prefetching: the frame is bound by its instructions, not by memory,
  // and the hints cost more than they saved.
  Component* const* at = list.data();
  for (size_t i = 0; i < n; ++i) run(at[i]);
  inPhase_ = false;
  // The base hooks note here that some component of the list has no work
  // in this phase.
  if (phasesDropped_ & Phase) {
    // Only this phase's bit is cleared. The other bits stay until their own lists are swept, and
    // LeavePhases relies on them to know that a component may still be listed.
    phasesDropped_ &= ~Phase;
    std::erase_if(list, [](Component* c) { return (c->phasesUnused_ & Phase) != 0; });
  }
  ApplyPhaseChanges();
}

namespace {
// listIndex grows with each attached component, and compaction keeps the relative order, so the
// phase lists stay sorted and binary search remains valid.
bool ByCreation(const Component* a, const Component* b) { return a->listIndex() < b->listIndex(); }
// A component already in the list is not added twice, so a repeated join does nothing.
void InsertOrdered(std::vector<Component*>& list, Component* c) {
  auto at = std::lower_bound(list.begin(), list.end(), c, ByCreation);
  if (at == list.end() || *at != c) list.insert(at, c);
}
void EraseOrdered(std::vector<Component*>& list, Component* c) {
  auto at = std::lower_bound(list.begin(), list.end(), c, ByCreation);
  if (at != list.end() && *at == c) list.erase(at);
}
}  // namespace

// Joins only the phases not yet known to be unused. A new component enters all three and drops out
// after the first pass that reaches its base hook.
void Engine::JoinPhases(Component* c) {
  if (inPhase_) {
    phaseChanges_.emplace_back(c, true);
    return;
  }
  if (!(c->phasesUnused_ & Component::kFixedPhase)) InsertOrdered(fixedUpdaters_, c);
  if (!(c->phasesUnused_ & Component::kUpdatePhase)) InsertOrdered(updaters_, c);
  if (!(c->phasesUnused_ & Component::kLatePhase)) InsertOrdered(lateUpdaters_, c);
}

void Engine::LeavePhases(Component* c) {
  if (inPhase_) {
    phaseChanges_.emplace_back(c, false);
    return;
  }
  // A component that showed it has no work in a phase is not in its list
  // once the list dropped such components (none is pending).
  auto listed = [this, c](unsigned phase) { return !(c->phasesUnused_ & phase) || (phasesDropped_ & phase); };
  // Skipping the search is the gain here: a component already swept from a list is known to be
  // absent.
  if (listed(Component::kFixedPhase)) EraseOrdered(fixedUpdaters_, c);
  if (listed(Component::kUpdatePhase)) EraseOrdered(updaters_, c);
  if (listed(Component::kLatePhase)) EraseOrdered(lateUpdaters_, c);
}

void Engine::ApplyPhaseChanges() {
  if (phaseChanges_.empty()) return;
  // Outside a phase joining and leaving take effect at once, so nothing is
  // added to phaseChanges_ while this runs; both lists keep their memory.
  applyingChanges_.swap(phaseChanges_);
  // Each note is checked against the component's present state. If it left and joined again in one
  // pass, enableCalled_ is true: the leave is ignored and the join finds it still listed.
  for (auto [c, join] : applyingChanges_) {
    // The last word counts: a component may have left and joined again.
    if (join && c->enableCalled_ && !c->destroyed_) JoinPhases(c);
    if (!join && !c->enableCalled_) LeavePhases(c);
  }
  applyingChanges_.clear();
}

void Engine::RunUpdates() {
  inUpdatePhase_ = true;
  RunPhase<Component::kUpdatePhase>(updaters_);
  inUpdatePhase_ = false;
}

void Engine::RunLateUpdates() { RunPhase<Component::kLatePhase>(lateUpdaters_); }

// The phase lists hold components until they are freed; this runs after the
// destroyed ones were marked and before their memory goes.
void Engine::ForgetDestroyed() {
  auto gone = [](Component* c) { return c->destroyed_; };
  // Leaving the phases does not touch pendingStart_, so it is cleaned each time, before the early
  // return.
  std::erase_if(pendingStart_, gone);
  // Destruction disables a component first, and outside a phase a disabled
  // component leaves the lists at once: only changes held back while a phase
  // runs can leave a destroyed one listed.
  if (!inPhase_ && phaseChanges_.empty()) return;
  std::erase_if(phaseChanges_, [](const std::pair<Component*, bool>& p) { return p.first->destroyed_; });
  std::erase_if(fixedUpdaters_, gone);
  std::erase_if(updaters_, gone);
  std::erase_if(lateUpdaters_, gone);
}

// ------------------------------------------------------------- routines

bool Engine::WaitOver(const WaitState& w) const {
  // Apart from None and Child, a wait also needs a later frame than the one it notes, so even a
  // wait of 0 seconds does not end in the same frame.
  switch (w.kind) {
    case WaitState::Kind::None:
      return true;
    case WaitState::Kind::NextFrame:
      return frameCount_ > w.frame;
    case WaitState::Kind::GameSeconds:
      return frameCount_ > w.frame && time_ + 1e-9 >= w.until;
    case WaitState::Kind::RealSeconds:
      return frameCount_ > w.frame && unscaledTime_ + 1e-9 >= w.until;
    // Without a predicate an Until wait never ends, while a While wait ends with the next frame.
    case WaitState::Kind::Until:
      return frameCount_ > w.frame && w.predicate && w.predicate();
    case WaitState::Kind::While:
      return frameCount_ > w.frame && !(w.predicate && w.predicate());
    case WaitState::Kind::Child:
      // A child with no entry has finished and been removed, so the wait is over.
      for (auto& r : routines_)
        if (r.id == w.child) return r.done;
      return true;
  }
  return true;
}

// Runs the routine to its next suspension and returns true if it is finished or was stopped
// meanwhile. The old wait is cleared first, so the promise then holds only what this run asks for.
bool Engine::ResumeRoutine(RoutineEntry& r) {
  Routine::Handle h = r.handle;
  h.promise().wait = {};
  RoutineId id = r.id;
  // The place is noted before the resume; r may dangle afterwards if the routine started another
  // one.
  const size_t at = static_cast<size_t>(&r - routines_.data());
  h.resume();
  // The vector may have grown during the resume, which moves the entries
  // but keeps their places: entries are only removed between resumes.
  if (at < routines_.size() && routines_[at].id == id) {
    RoutineEntry& e = routines_[at];
    if (h.done() || e.done) {
      e.done = true;
      return true;
    }
    return false;
  }
  for (auto& e : routines_) {
    if (e.id != id) continue;
    if (h.done() || e.done) {
      e.done = true;
      return true;
    }
    return false;
  }
  return true;
}

// The routine runs at once, inside this call, up to its first suspension. A result of 0 means it
// already ended, so there is nothing left to stop. The entry keeps both owner and object, as
// routines can be stopped by either.
RoutineId Engine::StartRoutine(Component* owner, Routine::Handle handle) {
  RoutineId id = nextRoutineId_++;
  routines_.push_back({id, Ref<Component>(owner), owner->gameObject(), handle});
  routines_.back().handle.promise().wait = {};
  return ResumeRoutine(routines_.back()) ? 0 : id;
}

// The child gets the same owner as its parent and so stops with it. If the parent has no entry or
// its owner is gone, the child's frame is destroyed unrun, and 0 tells the caller there is nothing
// to wait for.
RoutineId Engine::StartNestedRoutine(Routine::Handle child, Routine::Handle parent) {
  for (auto& e : routines_) {
    if (e.handle != parent) continue;
    Component* owner = e.owner.Get();
    if (!owner) break;
    RoutineId id = nextRoutineId_++;
    routines_.push_back({id, Ref<Component>(owner), owner->gameObject(), child});
    // Resume by index: the entry reference would not survive a push inside.
    size_t at = routines_.size() - 1;
    bool done = ResumeRoutine(routines_[at]);
    return done ? 0 : id;
  }
  child.destroy();
  return 0;
}

void Engine::RunRoutines() {
  // Routines started during this pass have already had their first run, so the count is fixed here
  // and they continue next frame.
  const size_t n = routines_.size();
  for (size_t i = 0; i < n && i < routines_.size(); ++i) {
    if (routines_[i].done) continue;
    // A routine whose owner no longer exists is ended without being resumed.
    if (!routines_[i].owner) {
      routines_[i].done = true;
      continue;
    }
    // A nested child is listed after its parent. If it ends in this pass, the parent waiting for
    // it was already checked and goes on in the next frame.
    if (WaitOver(routines_[i].handle.promise().wait)) ResumeRoutine(routines_[i]);
  }
  // Frames of finished routines go now, outside any resume.
  for (auto& r : routines_)
    if (r.done && r.handle) {
      r.handle.destroy();
      r.handle = {};
    }
  std::erase_if(routines_, [](const RoutineEntry& r) { return r.done && !r.handle; });
}

// Stopping only marks the entry. The frame is destroyed later, since a routine may stop itself and
// a running coroutine must not be destroyed.
void Engine::StopRoutine(RoutineId id) {
  for (auto& r : routines_)
    if (r.id == id) r.done = true;
}

void Engine::StopRoutines(const Component* owner) {
  for (auto& r : routines_)
    if (r.owner.Get() == owner) r.done = true;
}

void Engine::StopRoutinesOf(const GameObject* object) {
  for (auto& r : routines_)
    if (r.object == object) r.done = true;
}

size_t Engine::RoutineCount() const {
  size_t n = 0;
  for (auto& r : routines_) n += r.done ? 0 : 1;
  return n;
}

// -------------------------------------------------------- delayed calls

void Engine::AddInvoke(Component* owner, std::string_view name, float delay, float rate, std::function<void()> call) {
  // A negative or NaN delay counts as 0. At time 10 a delay of 2.5 makes the call due at 12.5.
  // Game time is used, so delayed calls slow down and pause with the time scale.
  invokes_->Add(owner, name, time_ + std::max(0.0f, delay), rate, frameCount_, std::move(call));
}

void Engine::CancelInvoke(const Component* owner, std::string_view name) { invokes_->Cancel(owner, name); }

bool Engine::IsInvoking(const Component* owner, std::string_view name) const {
  return invokes_->IsInvoking(owner, name);
}

void Engine::RunInvokes() { invokes_->Run(time_, frameCount_); }

// ------------------------------------------------------------- objects

GameObject* Engine::CreateObject(std::string name, Transform* parent) {
  auto owned = std::make_unique<GameObject>(std::move(name), activeScene_.get());
  GameObject* o = owned.get();
  o->handle_ = handles_.Add(o);
  // index_ must always equal the object's position in objects_; freeing and the alive check in
  // RunDestruction depend on it.
  o->index_ = objects_.size();
  objects_.push_back(std::move(owned));
  if (parent) {
    o->transform_.parent_ = parent;
    parent->children_.push_back(&o->transform_);
    // A child starts with its parent's state, so one created under an inactive parent does not
    // wake its components.
    o->activeInHierarchy_ = parent->gameObject()->activeInHierarchy_;
    o->keptAcrossLoads_ = parent->gameObject()->keptAcrossLoads_;
  }
  return o;
}

void Engine::OnComponentAttached(Component* c) {
  c->handle_ = handles_.Add(c);
  c->listIndex_ = components_.size();
  components_.push_back(c);
  // On an inactive object the component is only registered; its Awake waits for a later
  // activation.
  if (c->gameObject_->activeInHierarchy_) ActivateComponent(c);
}

// Awake runs once, when the object is first active, even if the component itself is disabled.
// OnEnable needs both the object and the component switched on.
void Engine::ActivateComponent(Component* c) {
  if (c->destroyed_) return;
  if (!c->awoken_) {
    // Set before the call, so that SetEnabled works normally from inside Awake.
    c->awoken_ = true;
    c->Awake();
  }
  // Awake may have changed any of these, so they are read only now. If it switched the component
  // off and on, OnEnable has already run and enableCalled_ prevents a second call.
  if (c->destroyed_ || !c->enabled_ || !c->gameObject_->activeInHierarchy_ || c->enableCalled_) return;
  c->MarkEnableCalled(true);
  // Most components have no per-frame hook at all: nothing to join, and no
  // join to hold back while a phase runs.
  if ((c->phasesUnused_ & Component::kAllPhases) != Component::kAllPhases) JoinPhases(c);
  c->OnEnable();
  if (!c->started_) pendingStart_.push_back(c);
}

void Engine::DeactivateComponent(Component* c) {
  // A component that never got OnEnable gets no OnDisable, and a second call does nothing. Both
  // destruction paths rely on this.
  if (!c->enableCalled_) return;
  c->MarkEnableCalled(false);
  LeavePhases(c);
  c->OnDisable();
}

void Engine::NotifyDeactivated(GameObject& object) {
  for (size_t i = 0; i < objectDeactivatedHooks_.size(); ++i) objectDeactivatedHooks_[i]->OnObjectDeactivated(object);
}

// Only the root is queued, but the whole subtree is marked. The marks take the objects out of
// ObjectCount at once and keep a second Destroy on a child from queuing it again.
void Engine::Destroy(GameObject* object) {
  if (!object || object->destroyQueued_) return;
  std::vector<GameObject*> stack{object};
  while (!stack.empty()) {
    GameObject* o = stack.back();
    stack.pop_back();
    o->destroyQueued_ = true;
    for (Transform* c : o->transform_.children()) stack.push_back(c->gameObject());
  }
  destroyQueue_.push_back(object);
}

void Engine::Destroy(Component* component) {
  if (!component || component->destroyed_) return;
  // The component carries no queued mark, so the queue itself is searched to keep each one in it
  // once.
  if (std::find(componentDestroyQueue_.begin(), componentDestroyQueue_.end(), component) ==
      componentDestroyQueue_.end())
    componentDestroyQueue_.push_back(component);
}

namespace {
// Lists a parent before its children; walking the result backwards therefore frees children first.
void CollectSubtree(GameObject* root, std::vector<GameObject*>& out) {
  out.push_back(root);
  for (Transform* c : root->transform().children()) CollectSubtree(c->gameObject(), out);
}
}  // namespace

void Engine::DestroyNow(GameObject* root) {
  std::vector<GameObject*> subtree;
  CollectSubtree(root, subtree);
  // Every OnDisable first, then every OnDestroy, so a component saving on
  // disable still finds its neighbours alive.
  for (GameObject* o : subtree) {
    o->destroyQueued_ = true;
    for (auto& c : o->components_) DeactivateComponent(c.get());
    StopRoutinesOf(o);
  }
  // Only components that were awake get OnDestroy, but all are marked, because ForgetDestroyed
  // selects by that mark.
  for (GameObject* o : subtree)
    for (auto& c : o->components_)
      if (c->awoken_ && !c->destroyed_) {
        c->MarkDestroyed();
        c->OnDestroy();
      } else {
        c->MarkDestroyed();
      }
  ForgetDestroyed();
  // Services hear of each object while its memory is still valid. Then the handles, delayed calls
  // and the parent's link to it are removed, and reset frees the object. The emptied slots keep
  // all other indices correct.
  for (auto it = subtree.rbegin(); it != subtree.rend(); ++it) {
    GameObject* o = *it;
    for (size_t i = 0; i < objectDestroyedHooks_.size(); ++i) objectDestroyedHooks_[i]->OnObjectDestroyed(*o);
    for (auto& c : o->components_) {
      components_[c->listIndex_] = nullptr;
      handles_.Remove(c->handle_);
    }
    for (auto& c : o->components_) invokes_->Cancel(c.get(), {});
    if (Transform* p = o->transform_.parent_) std::erase(p->children_, &o->transform_);
    handles_.Remove(o->handle_);
    objects_[o->index_].reset();
    ++gaps_;
  }
}

void Engine::DestroyComponentNow(Component* c) {
  if (c->destroyed_) return;
  DeactivateComponent(c);
  StopRoutines(c);
  // Marked before OnDestroy, so a Destroy call on itself from there has no effect.
  c->MarkDestroyed();
  if (c->awoken_) c->OnDestroy();
  CancelInvoke(c, {});
  ForgetDestroyed();
  components_[c->listIndex_] = nullptr;
  handles_.Remove(c->handle_);
  auto& list = c->gameObject_->components_;
  // This frees the component, so all uses of c come before it.
  std::erase_if(list, [c](const std::unique_ptr<Component>& p) { return p.get() == c; });
  ++gaps_;
}

void Engine::RunDestruction() {
  // OnDisable and OnDestroy may destroy more, so this repeats until both queues are empty.
  while (!componentDestroyQueue_.empty() || !destroyQueue_.empty()) {
    std::vector<Component*> comps;
    comps.swap(componentDestroyQueue_);
    // A component whose object is queued as well is left to DestroyNow, which gives the whole
    // subtree its callbacks together.
    for (Component* c : comps)
      if (!c->gameObject_->destroyQueued_) DestroyComponentNow(c);
    std::vector<GameObject*> roots;
    roots.swap(destroyQueue_);
    for (GameObject* o : roots) {
      // A child queued with its parent is already gone.
      bool alive = o->index_ < objects_.size() && objects_[o->index_].get() == o;
      if (alive) DestroyNow(o);
    }
  }
  // Compact the lists (indices are kept in the entries) once the gaps are
  // many: objects that come and go every few frames (effects) would
  // otherwise have every list rewritten each time.
  if (gaps_ <= kGapsBeforeCompaction + objects_.size() / 8) return;
  // The threshold grows with the list: 800 slots, empty ones included, allow 100 more gaps than
  // kGapsBeforeCompaction alone.
  gaps_ = 0;
  std::erase(objects_, nullptr);
  for (size_t i = 0; i < objects_.size(); ++i) objects_[i]->index_ = i;
  std::erase(components_, nullptr);
  for (size_t i = 0; i < components_.size(); ++i) components_[i]->listIndex_ = i;
}

GameObject* Engine::Instantiate(const GameObject* original, Transform* parent, CloneMap* mapOut) {
  if (!original) {
    Log::Warning("cannot copy a missing template object");
    return nullptr;
  }
  CloneMap local;
  CloneMap& map = mapOut ? *mapOut : local;
  GameObject* copy = CloneRecursive(original, parent, map);
  // The copies can redirect their references here, with the whole tree built and nothing awake
  // yet. SetActive comes after this, so Awake already sees the final references.
  for (auto& [from, to] : map.components) to->OnCloned(map);
  copy->SetActive(original->activeSelf_);
  return copy;
}

GameObject* Engine::CloneRecursive(const GameObject* original, Transform* parent, CloneMap& map) {
  GameObject* copy = CreateObject(original->name, parent);
  copy->tag = original->tag;
  copy->layer = original->layer;
  // Built inactive, so no component wakes before the whole copy exists.
  copy->activeSelf_ = false;
  // Overrides the state CreateObject took from the parent, which may be active.
  copy->activeInHierarchy_ = false;
  copy->transform_.localPosition = original->transform_.localPosition;
  copy->transform_.localRotation = original->transform_.localRotation;
  copy->transform_.localScale = original->transform_.localScale;
  map.objects[original] = copy;
  for (auto& c : original->components_) {
    if (!c->cloner_) {
      Log::Warning("component of \"", original->name, "\" cannot be copied; the copy goes without it");
      continue;
    }
    std::unique_ptr<Component> clone = c->cloner_(*c);
    // Passed on so that the copy can itself serve as an original.
    clone->cloner_ = c->cloner_;
    map.components[c.get()] = clone.get();
    copy->AttachComponent(std::move(clone));
  }
  for (Transform* child : original->transform_.children()) {
    GameObject* childCopy = CloneRecursive(child->gameObject(), &copy->transform_, map);
    // Only the child's own flag is restored; activeInHierarchy_ stays false until the root is
    // switched on.
    childCopy->activeSelf_ = child->gameObject()->activeSelf_;
  }
  return copy;
}

// A reference to something inside the copied tree becomes its copy, while one to something
// outside, such as a shared manager object, is returned unchanged.
GameObject* CloneMap::Map(const GameObject* original) const {
  auto it = objects.find(original);
  return it == objects.end() ? const_cast<GameObject*>(original) : it->second;
}

Component* CloneMap::Map(const Component* original) const {
  auto it = components.find(original);
  return it == components.end() ? const_cast<Component*>(original) : it->second;
}

void Engine::DontDestroyOnLoad(GameObject* object) {
  if (!object) return;
  if (object->transform_.parent_) {
    Log::Warning("only a root object can be kept across loads: \"", object->name, "\"");
    return;
  }
  // The whole subtree is marked, though UnloadScene tests only roots: CreateObject copies the mark
  // from whichever object becomes the parent.
  std::vector<GameObject*> subtree;
  CollectSubtree(object, subtree);
  for (GameObject* o : subtree) {
    o->keptAcrossLoads_ = true;
    o->scene_ = nullptr;  // belongs to no scene once kept
  }
}

size_t Engine::ObjectCount() const {
  size_t n = 0;
  for (auto& o : objects_) n += (o && !o->destroyQueued_) ? 1 : 0;
  return n;
}

void Engine::SetTimeScale(float s) {
  // The negated test also refuses NaN. 0 is allowed and pauses game time; 100 is the highest value
  // accepted.
  if (!(s >= 0) || s > 100) {
    Log::Warning("time scale ", s, " refused");
    return;
  }
  timeScale_ = s;
}

// --------------------------------------------------------------- scenes

void Engine::RegisterScene(int buildIndex, std::string name, SceneBuilder builder) {
  if (buildIndex < 0) return;
  // Registering index 3 first leaves 0 to 2 without a builder, and the load calls refuse those.
  // Registering an index again replaces its entry.
  if (builders_.size() <= static_cast<size_t>(buildIndex)) builders_.resize(static_cast<size_t>(buildIndex) + 1);
  builders_[static_cast<size_t>(buildIndex)] = {std::move(name), std::move(builder)};
}

void Engine::LoadScene(int buildIndex) {
  if (buildIndex < 0 || buildIndex >= SceneCount() || !builders_[static_cast<size_t>(buildIndex)].second) {
    Log::Error("scene ", buildIndex, " is not in the build");
    return;
  }
  // Only a note: the change happens at the end of the frame, so the caller's objects live until
  // then. The last call in a frame wins.
  pendingLoad_ = buildIndex;
}

std::shared_ptr<AsyncOperation> Engine::LoadSceneAsync(int buildIndex) {
  auto op = std::make_shared<AsyncOperation>();
  op->buildIndex_ = buildIndex;
  if (buildIndex < 0 || buildIndex >= SceneCount() || !builders_[static_cast<size_t>(buildIndex)].second) {
    Log::Error("scene ", buildIndex, " is not in the build");
    return op;  // never completes, as a missing scene would not
  }
  // Only one background load is held; a newer request takes the place of the older, which then
  // makes no more progress.
  asyncLoad_ = op;
  return op;
}

// Works like DestroyNow across all roots that are not kept: each OnDisable runs before the first
// OnDestroy, and each OnDestroy before any memory is freed, so callbacks can still reach other
// objects of the scene.
void Engine::UnloadScene() {
  std::vector<GameObject*> roots;
  for (auto& o : objects_)
    if (o && !o->transform_.parent_ && !o->keptAcrossLoads_) roots.push_back(o.get());
  std::vector<GameObject*> all;
  for (GameObject* r : roots) CollectSubtree(r, all);
  for (GameObject* o : all) {
    o->destroyQueued_ = true;
    for (auto& c : o->components_) DeactivateComponent(c.get());
    StopRoutinesOf(o);
  }
  for (GameObject* o : all)
    for (auto& c : o->components_) {
      bool wasAwake = c->awoken_ && !c->destroyed_;
      c->MarkDestroyed();
      if (wasAwake) c->OnDestroy();
    }
  // Components about to be freed leave every list that would reach them.
  ForgetDestroyed();
  for (GameObject* r : roots) {
    if (objects_[r->index_].get() != r) continue;
    std::vector<GameObject*> sub;
    CollectSubtree(r, sub);
    for (auto it = sub.rbegin(); it != sub.rend(); ++it) {  // children first
      GameObject* x = *it;
      for (size_t i = 0; i < objectDestroyedHooks_.size(); ++i) objectDestroyedHooks_[i]->OnObjectDestroyed(*x);
      for (auto& c : x->components_) {
        components_[c->listIndex_] = nullptr;
        handles_.Remove(c->handle_);
      }
      if (Transform* p = x->transform_.parent_) std::erase(p->children_, &x->transform_);
      handles_.Remove(x->handle_);
      objects_[x->index_].reset();
    }
  }
  // One sweep after the handles are gone replaces a Cancel for each component.
  invokes_->ForgetDeadOwners();
  // Nearly everything was removed, so the lists are compacted at once, whatever the number of
  // gaps.
  gaps_ = 0;
  std::erase(objects_, nullptr);
  for (size_t i = 0; i < objects_.size(); ++i) objects_[i]->index_ = i;
  std::erase(components_, nullptr);
  for (size_t i = 0; i < components_.size(); ++i) components_[i]->listIndex_ = i;
}

void Engine::RunSceneLoad() {
  int target = -1;
  // A direct load goes ahead of a background one and, below, also discards it.
  if (pendingLoad_ >= 0) {
    target = pendingLoad_;
    pendingLoad_ = -1;
  } else if (asyncLoad_) {
    // Progress from 0 reads 0.45 after one frame and 0.9 after two; the third may switch scenes.
    // It stays at 0.9 for as long as allowSceneActivation is false.
    if (asyncLoad_->progress_ < 0.9f) {
      asyncLoad_->progress_ = std::min(0.9f, asyncLoad_->progress_ + 0.45f);
    } else if (asyncLoad_->allowSceneActivation) {
      target = asyncLoad_->buildIndex_;
    }
  }
  if (target < 0) return;
  std::shared_ptr<AsyncOperation> op = std::move(asyncLoad_);
  asyncLoad_.reset();
  UnloadScene();
  // Routines whose owners went with the scene.
  for (auto& r : routines_)
    if (!r.owner) r.done = true;
  for (auto& r : routines_)
    if (r.done && r.handle) {
      r.handle.destroy();
      r.handle = {};
    }
  std::erase_if(routines_, [](const RoutineEntry& r) { return r.done && !r.handle; });
  auto& [name, builder] = builders_[static_cast<size_t>(target)];
  // The new scene is in place before its builder runs, because CreateObject assigns objects to
  // activeScene_.
  activeScene_ = std::make_unique<Scene>(target, name);
  SceneBuilder build = builder;  // the builder may register scenes
  build(*activeScene_);
  activeScene_->loaded_ = true;
  // A background load discarded by a direct one completes only if both asked for the same scene.
  if (op && op->buildIndex_ == target) {
    op->progress_ = 1.0f;
    op->done_ = true;
  }
}

void Engine::Quit() {
  if (quitting_) return;
  // Set before the callbacks, so a Quit from within them returns at once, and the destructor later
  // knows the objects are gone.
  quitting_ = true;
  // Components added by a quit callback are not told; the fixed count keeps the loop from chasing
  // them.
  const size_t n = components_.size();
  for (size_t i = 0; i < n; ++i) {
    Component* c = components_[i];
    if (c && c->awoken_ && !c->destroyed_) c->OnApplicationQuit();
  }
  for (auto& o : objects_)
    if (o) o->keptAcrossLoads_ = false;
  // With the kept marks cleared above, this takes the objects that would outlive a normal load
  // too.
  UnloadScene();
}

// ------------------------------------------------------ free operations

void Destroy(GameObject* object) { Engine::Get().Destroy(object); }
void Destroy(Component* component) { Engine::Get().Destroy(component); }
GameObject* Instantiate(const GameObject* original, Transform* parent) {
  return Engine::Get().Instantiate(original, parent);
}
void DontDestroyOnLoad(GameObject* object) { Engine::Get().DontDestroyOnLoad(object); }

}  // namespace engine
