#include "engine/route_animation.h"

#include <algorithm>
#include <cmath>

#include "animation_service.h"
#include "engine/engine.h"
#include "engine/game_object.h"

namespace engine {

void RouteAnimation::OnEnable() {
  AnimationService::Get().Add(AnimationService::Get().routes, this);
  if (playOnEnable) Play(0);
}

void RouteAnimation::OnDisable() {
  ++generation_;
  if (auto* s = Engine::Get().FindService<AnimationService>()) s->Remove(s->routes, this);
}

void RouteAnimation::Prepare() {
  auto byTime = [](const auto& a, const auto& b) { return a.time < b.time; };
  if (!std::is_sorted(keys.begin(), keys.end(), byTime)) std::stable_sort(keys.begin(), keys.end(), byTime);
  if (!std::is_sorted(events.begin(), events.end(), byTime)) std::stable_sort(events.begin(), events.end(), byTime);
}

float RouteAnimation::length() const {
  float l = 0;
  for (auto& k : keys) l = std::max(l, k.time);
  for (auto& e : events) l = std::max(l, e.time);
  return l;
}

float RouteAnimation::normalizedTime() const {
  float l = length();
  return l > 0 ? time_ / l : 1.0f;
}

void RouteAnimation::Play(float fromTime) {
  Prepare();
  ++generation_;
  playing_ = true;
  time_ = std::clamp(std::isfinite(fromTime) ? fromTime : 0.0f, 0.0f, length());
  // Events before the start point count as passed; one exactly at it fires.
  nextEvent_ = 0;
  while (nextEvent_ < events.size() && events[nextEvent_].time < time_) ++nextEvent_;
  Sample(time_);
}

void RouteAnimation::Stop() {
  ++generation_;
  playing_ = false;
}

void RouteAnimation::Sample(float t) {
  if (keys.empty()) return;
  Transform& tr = transform();
  size_t i = 0;
  while (i + 1 < keys.size() && keys[i + 1].time <= t) ++i;
  const RouteKey& a = keys[i];
  const RouteKey& b = i + 1 < keys.size() ? keys[i + 1] : a;
  float span = b.time - a.time;
  float f = span > 0 ? math::Clamp01((t - a.time) / span) : 0.0f;
  if (t <= keys.front().time) f = 0;
  tr.localPosition = Vec3::Lerp(a.position, b.position, f);
  if (applyRotation) tr.localRotation = Quat::Slerp(a.rotation, b.rotation, f);
}

bool RouteAnimation::Fire(const std::string& name) {
  const uint64_t gen = generation_;
  auto it = handlers_.find(name);
  if (it != handlers_.end() && it->second) {
    auto h = it->second;  // the handler may replace itself
    h();
  }
  if (generation_ != gen || !isActiveAndEnabled()) return false;
  if (onEvent) onEvent(name);
  return generation_ == gen && isActiveAndEnabled();
}

void RouteAnimation::Advance(float dt) {
  if (!playing_) return;
  // Keys and events are often filled in after the component started playing
  // on creation; keep them in time order (a cheap check once sorted).
  Prepare();
  const float step = std::max(0.0f, speed) * dt;
  if (!(step > 0) && nextEvent_ >= events.size()) return;
  const float len = length();
  float target = time_ + (std::isfinite(step) ? step : 0.0f);
  const uint64_t gen = generation_;
  // A bounded number of passes per frame: a looping route of tiny length
  // under a huge step must not spin.
  for (int pass = 0; pass < 64; ++pass) {
    float t = std::min(target, len);
    time_ = t;
    Sample(t);
    while (nextEvent_ < events.size() && events[nextEvent_].time <= t) {
      const std::string name = events[nextEvent_].name;
      ++nextEvent_;
      if (!Fire(name)) return;
    }
    if (target < len) return;
    // End of a pass.
    if (onEnd) {
      onEnd();
      if (generation_ != gen || !isActiveAndEnabled()) return;
    }
    if (!loop || len <= 0) {
      playing_ = false;
      return;
    }
    target -= len;
    time_ = 0;
    nextEvent_ = 0;
  }
}

}  // namespace engine
