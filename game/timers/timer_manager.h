#pragma once
// Runs the registered timers once per frame: timers registered since the
// last update join the list first, each timer then updates in list order,
// and the timers that are done leave the list.
#include <memory>
#include <string>
#include <vector>

#include "game/core/singleton_behaviour.h"
#include "game/timers/timer.h"

class TimerManager : public SingletonBehaviour<TimerManager> {
 public:
  void RegisterTimer(std::shared_ptr<Timer> timer);
  void CancelAllTimers();
  void PauseAllTimers();
  void ResumeAllTimers();
  // The first active timer with that key, or null.
  std::shared_ptr<Timer> GetTimerByKey(const std::string& key) const;
  // Adds or removes, on the timer with that key, each listener given.
  void AddListener(const std::string& key, Timer::CompleteListener onComplete, Timer::UpdateListener onUpdate,
                   const void* owner);
  void RemoveListener(const std::string& key, const void* owner, bool onComplete = true, bool onUpdate = true);

  size_t ActiveCount() const { return timers_.size(); }

  void Update() override;

 private:
  std::vector<std::shared_ptr<Timer>> timers_;
  std::vector<std::shared_ptr<Timer>> timersToAdd_;
};
