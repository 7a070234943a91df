/*
 * Builds timers, queues them with the manager and advances them a frame at a time until IsDone.
 * Elapsed time is not summed up but derived from startTime_ and the clock, so looping and pausing
 * both work by moving startTime_. Cancel and Pause store the elapsed time in an optional, and the
 * presence of that value is the state itself. Update serves the update listeners before the
 * completion listeners.
 */
#include "game/timers/timer.h"

#include <cmath>

#include "engine/engine.h"
#include "engine/game_object.h"
#include "engine/time.h"
#include "game/timers/timer_manager.h"

namespace {
// Falls back from the registered instance to a search of the scene, then to a new object. While
// the engine is quitting, or without one, nothing is created and the result is null.
TimerManager* EnsureManager() {
  if (TimerManager* m = TimerManager::Instance()) return m;
  if (auto* found = engine::FindObjectOfType<TimerManager>()) return found;
  engine::Engine* e = engine::Engine::Current();
  if (!e || e->isQuitting()) return nullptr;
  return engine::GameObject::Create("TimerManager")->AddComponent<TimerManager>();
}
}  // namespace

Timer::Timer(std::string key, float duration, TimerCounting counting, bool isLooped, bool isUpdateRatio,
             bool useRealTime, engine::Component* autoDestroyOwner, bool isFloor, float delay)
    : Counting(counting),
      Duration(duration),
      IsLooped(isLooped),
      IsUpdateRatio(isUpdateRatio),
      IsFloor(isFloor),
      Delay(delay),
      key_(std::move(key)),
      usesRealTime_(useRealTime),
      autoDestroyOwner_(autoDestroyOwner),
      hasAutoDestroyOwner_(autoDestroyOwner != nullptr) {
  // GetWorldTime picks the clock by usesRealTime_, so that field has to be set before this call.
  startTime_ = GetWorldTime();
  lastUpdateTime_ = startTime_;
}

std::shared_ptr<Timer> Timer::Register(const std::string& key, float duration, TimerCounting counting,
                                       CompleteListener onComplete, UpdateListener onUpdate, bool isLooped,
                                       bool isUpdateRatio, bool useRealTime, engine::Component* autoDestroyOwner,
                                       bool isFloor, float delay) {
  auto timer = std::make_shared<Timer>(key, duration, counting, isLooped, isUpdateRatio, useRealTime, autoDestroyOwner,
                                       isFloor, delay);
  if (onComplete) timer->AddCompleteEvent(std::move(onComplete));
  if (onUpdate) timer->AddUpdateEvent(std::move(onUpdate));
  // With no manager the caller still gets a timer, but nothing updates it.
  if (TimerManager* manager = EnsureManager()) manager->RegisterTimer(timer);
  return timer;
}

double Timer::GetWorldTime() const {
  if (!engine::Engine::Current()) return 0;
  return usesRealTime_ ? engine::Time::realtimeSinceStartup() : engine::Time::time();
}

void Timer::Cancel(const std::shared_ptr<Timer>& timer) {
  if (timer) timer->Cancel();
}
void Timer::Pause(const std::shared_ptr<Timer>& timer) {
  if (timer) timer->Pause();
}
void Timer::Resume(const std::shared_ptr<Timer>& timer) {
  if (timer) timer->Resume();
}
void Timer::CancelAllRegisteredTimers() {
  if (TimerManager* m = TimerManager::Instance()) m->CancelAllTimers();
}
void Timer::PauseAllRegisteredTimers() {
  if (TimerManager* m = TimerManager::Instance()) m->PauseAllTimers();
}
void Timer::ResumeAllRegisteredTimers() {
  if (TimerManager* m = TimerManager::Instance()) m->ResumeAllTimers();
}

void Timer::Cancel() {
  if (IsDone()) return;
  // Read before the pause value is dropped, so a timer cancelled while paused keeps the time at
  // which it was frozen.
  timeElapsedBeforeCancel_ = GetTimeElapsed();
  timeElapsedBeforePause_.reset();
}

void Timer::Pause() {
  if (IsPaused() || IsDone()) return;
  timeElapsedBeforePause_ = GetTimeElapsed();
}

void Timer::Resume() {
  if (!IsPaused() || IsDone()) return;
  // Dropping the value is enough, because Update moved startTime_ along during the pause: after 2
  // s of running and a 10 s pause, the count goes on from about 2 s.
  timeElapsedBeforePause_.reset();
}

void Timer::Finish() {
  // Set first, so listeners already see a done timer. The notify loops test only for cancellation
  // and a lost owner, so this flag does not silence them. A looped timer ends here too.
  IsCompleted = true;
  NotifyComplete();
  NotifyUpdate(0);
}

float Timer::GetTimeElapsed() const {
  const double now = GetWorldTime();
  // Caps the result: a 5 s timer looked at after 5.02 s reports 5, so a countdown's last update is
  // exactly 0 and not below it.
  if (IsCompleted || now >= startTime_ + Duration) return Duration;
  if (timeElapsedBeforeCancel_) return *timeElapsedBeforeCancel_;
  if (timeElapsedBeforePause_) return *timeElapsedBeforePause_;
  return static_cast<float>(now - startTime_);
}

void Timer::AddCompleteEvent(CompleteListener listener, const void* owner) {
  if (listener) completeListeners_.push_back({owner, std::move(listener)});
}
void Timer::RemoveCompleteEvent(const void* owner) {
  // Listeners given to Register carry a null owner, so passing null here removes all of those
  // together.
  std::erase_if(completeListeners_, [owner](const auto& l) { return l.owner == owner; });
}
void Timer::AddUpdateEvent(UpdateListener listener, const void* owner) {
  if (listener) updateListeners_.push_back({owner, std::move(listener)});
}
void Timer::RemoveUpdateEvent(const void* owner) {
  std::erase_if(updateListeners_, [owner](const auto& l) { return l.owner == owner; });
}

// Listeners may cancel or re-register timers (the interstitial schedule
// restarts itself from its own update), so they run over a copy and a timer
// cancelled by one of them calls nobody after it.
void Timer::NotifyUpdate(float value) {
  // The copy goes into storage kept from the last frame, so that the
  // every-frame notification allocates nothing; a notification from inside
  // one (a listener finishing the timer) makes a copy of its own.
  std::vector<Listener<UpdateListener>> own;
  const bool nested = notifyingUpdate_;
  std::vector<Listener<UpdateListener>>& listeners = nested ? own : updateCopy_;
  listeners.assign(updateListeners_.begin(), updateListeners_.end());
  notifyingUpdate_ = true;
  for (auto& l : listeners) {
    if (IsCancelled() || IsOwnerDestroyed()) break;
    l.call(value);
  }
  // Only the outermost call clears the flag and the shared copy; a nested one doing so would empty
  // the list the outer loop is still walking.
  if (!nested) {
    notifyingUpdate_ = false;
    listeners.clear();
  }
}

void Timer::NotifyComplete() {
  auto listeners = completeListeners_;
  for (auto& l : listeners) {
    if (IsCancelled() || IsOwnerDestroyed()) return;
    l.call();
  }
}

void Timer::Update() {
  if (IsDone()) return;
  const double now = GetWorldTime();
  if (IsPaused()) {
    // Shifts the start by the time since the last update, which must happen before lastUpdateTime_
    // is overwritten or the shift would be zero.
    startTime_ += GetTimeDelta();
    lastUpdateTime_ = now;
    return;
  }
  lastUpdateTime_ = now;
  if (!updateListeners_.empty()) {
    const float elapsed = GetTimeElapsed();
    float value = IsUpdateRatio ? (Duration - elapsed) / Duration
                                : (Counting == TimerCounting::Up ? elapsed : Duration - elapsed);
    if (!IsFloor) {
      NotifyUpdate(value);
    } else {
      // Seconds within the minute: 125.4 s gives 5. lastValue_ starts at -1, so the first value is
      // reported even when it is 0.
      const int32_t whole = static_cast<int32_t>(std::fmod(value, 60.0f));
      if (whole != lastValue_) {
        lastValue_ = whole;
        NotifyUpdate(static_cast<float>(whole));
      }
    }
  }
  // An update listener may have cancelled or finished the timer; going on would run the completion
  // listeners after a cancel, or a second time after Finish.
  if (IsDone()) return;
  if (now >= GetFireTime()) {
    NotifyComplete();
    // The next round counts from this frame, not from the exact due time: a 2 s timer that fires
    // at 2.1 s is due again at 4.1 s.
    if (IsLooped)
      startTime_ = now;
    else
      IsCompleted = true;
  }
}
