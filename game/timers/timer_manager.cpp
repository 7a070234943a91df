#include "game/timers/timer_manager.h"

#include <algorithm>

void TimerManager::RegisterTimer(std::shared_ptr<Timer> timer) {
  if (timer) timersToAdd_.push_back(std::move(timer));
}

void TimerManager::CancelAllTimers() {
  for (auto& t : timers_) t->Cancel();
  for (auto& t : timersToAdd_) t->Cancel();
}

void TimerManager::PauseAllTimers() {
  for (auto& t : timers_) t->Pause();
  for (auto& t : timersToAdd_) t->Pause();
}

void TimerManager::ResumeAllTimers() {
  for (auto& t : timers_) t->Resume();
  for (auto& t : timersToAdd_) t->Resume();
}

std::shared_ptr<Timer> TimerManager::GetTimerByKey(const std::string& key) const {
  for (auto& t : timers_)
    if (t->Key() == key) return t;
  return nullptr;
}

void TimerManager::AddListener(const std::string& key, Timer::CompleteListener onComplete,
                               Timer::UpdateListener onUpdate, const void* owner) {
  auto timer = GetTimerByKey(key);
  if (!timer) return;
  if (onComplete) timer->AddCompleteEvent(std::move(onComplete), owner);
  if (onUpdate) timer->AddUpdateEvent(std::move(onUpdate), owner);
}

void TimerManager::RemoveListener(const std::string& key, const void* owner, bool onComplete, bool onUpdate) {
  auto timer = GetTimerByKey(key);
  if (!timer) return;
  if (onComplete) timer->RemoveCompleteEvent(owner);
  if (onUpdate) timer->RemoveUpdateEvent(owner);
}

void TimerManager::Update() {
  timers_.insert(timers_.end(), timersToAdd_.begin(), timersToAdd_.end());
  timersToAdd_.clear();
  // By index: a listener may register a timer, which only joins the queue.
  // Nothing leaves the list before the loop ends, so each timer is reached
  // through the list's own pointer, without a count taken and dropped.
  for (size_t i = 0; i < timers_.size(); ++i) timers_[i]->Update();
  std::erase_if(timers_, [](const std::shared_ptr<Timer>& t) { return t->IsDone(); });
}
