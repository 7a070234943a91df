#pragma once
// A keyed timer run by the TimerManager once per frame. It counts on the game
// clock (scaled: it stands still at time scale 0 and runs twice as fast at 2)
// unless it uses real time. Update listeners receive the elapsed or remaining
// time every frame (or the remaining fraction in ratio mode, or whole
// seconds modulo 60 in floor mode, only when they change); completion
// listeners run when the duration is reached. A looped timer starts again;
// otherwise it is done and the manager drops it. A cancelled timer, or one
// whose owner component is gone, is done as well and never calls again.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/component.h"
#include "engine/handle.h"
#include "game/timers/timer_counting.h"

class Timer {
 public:
  using CompleteListener = std::function<void()>;
  using UpdateListener = std::function<void(float)>;

  TimerCounting Counting = TimerCounting::Up;
  float Duration = 0;
  bool IsLooped = false;
  bool IsUpdateRatio = false;
  bool IsCompleted = false;
  bool IsFloor = false;
  float Delay = 0;  // kept with the timer; it does not postpone the start

  // Builds a timer that starts now, queues it with the scene's manager
  // (creating an object "TimerManager" with one when the scene has none) and
  // returns it.
  static std::shared_ptr<Timer> Register(const std::string& key, float duration,
                                         TimerCounting counting = TimerCounting::Up,
                                         CompleteListener onComplete = nullptr, UpdateListener onUpdate = nullptr,
                                         bool isLooped = false, bool isUpdateRatio = false, bool useRealTime = false,
                                         engine::Component* autoDestroyOwner = nullptr, bool isFloor = false,
                                         float delay = 0);

  Timer(std::string key, float duration, TimerCounting counting, bool isLooped, bool isUpdateRatio, bool useRealTime,
        engine::Component* autoDestroyOwner, bool isFloor, float delay);

  // The static forms ignore a missing timer.
  static void Cancel(const std::shared_ptr<Timer>& timer);
  static void Pause(const std::shared_ptr<Timer>& timer);
  static void Resume(const std::shared_ptr<Timer>& timer);
  static void CancelAllRegisteredTimers();
  static void PauseAllRegisteredTimers();
  static void ResumeAllRegisteredTimers();

  void Cancel();
  void Pause();
  void Resume();

  const std::string& Key() const { return key_; }
  bool UsesRealTime() const { return usesRealTime_; }
  bool IsPaused() const { return timeElapsedBeforePause_.has_value(); }
  bool IsCancelled() const { return timeElapsedBeforeCancel_.has_value(); }
  bool IsOwnerDestroyed() const { return hasAutoDestroyOwner_ && !autoDestroyOwner_; }
  bool IsDone() const { return IsCompleted || IsCancelled() || IsOwnerDestroyed(); }

  void ChangeDuration(float duration) { Duration = duration; }
  // Moves the start back by `seconds` (the timer has run that much longer).
  void ChangeStartTime(float seconds) { startTime_ -= seconds; }
  // Completes now: every completion listener, then every update listener with 0.
  void Finish();

  float GetTimeElapsed() const;
  float GetTimeRemaining() const { return Duration - GetTimeElapsed(); }
  float GetRatioComplete() const { return GetTimeElapsed() / Duration; }
  float GetRatioRemaining() const { return (Duration - GetTimeElapsed()) / Duration; }
  double GetFireTime() const { return IsCompleted ? GetWorldTime() : startTime_ + Duration; }
  float GetTimeDelta() const { return static_cast<float>(GetWorldTime() - lastUpdateTime_); }

  // Listeners are told apart by an owner key, as the engine's events are.
  void AddCompleteEvent(CompleteListener listener, const void* owner = nullptr);
  void RemoveCompleteEvent(const void* owner);
  void RemoveAllCompleteEvent() { completeListeners_.clear(); }
  void AddUpdateEvent(UpdateListener listener, const void* owner = nullptr);
  void RemoveUpdateEvent(const void* owner);
  void RemoveAllUpdateEvent() { updateListeners_.clear(); }

  // One frame of the timer; the manager calls it.
  void Update();

 private:
  double GetWorldTime() const;
  void NotifyUpdate(float value);
  void NotifyComplete();

  template <class F>
  struct Listener {
    const void* owner;
    F call;
  };

  std::string key_;
  bool usesRealTime_ = false;
  double startTime_ = 0;
  double lastUpdateTime_ = 0;
  std::optional<float> timeElapsedBeforeCancel_;
  std::optional<float> timeElapsedBeforePause_;
  engine::Ref<engine::Component> autoDestroyOwner_;
  bool hasAutoDestroyOwner_ = false;
  int32_t lastValue_ = -1;
  std::vector<Listener<CompleteListener>> completeListeners_;
  std::vector<Listener<UpdateListener>> updateListeners_;
  // The listeners as they stood when the current update notification began.
  std::vector<Listener<UpdateListener>> updateCopy_;
  bool notifyingUpdate_ = false;
};
