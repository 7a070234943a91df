#pragma once
// A keyframed route for an object's local position and rotation, with named
// events at given times. It advances in the late phase of the frame (after
// LateUpdate) by game time times `speed`, which the game may change at any
// moment (0 holds it; a negative speed counts as 0).
//
//   auto* route = bus->AddComponent<engine::RouteAnimation>();
//   route->keys = {{0, {0, 0, -40}}, {10, {0, 0, 0}}, {20, {0, 0, 40}}};
//   route->events = {{10, "StopTheBus"}};
//   route->On("StopTheBus", [=] { route->speed = 0; });
//   route->onEnd = [=] { bus->SetActive(false); };
//
// Events: each fires exactly once per pass, when the route time reaches or
// passes its time, whatever the step size; events of one step fire in time
// order after the pose of the step is applied. Then, at the end of a pass,
// onEnd runs; a looping route starts its next pass, otherwise it stops at
// the end pose. A handler may change the speed, restart, stop or deactivate
// the route: what remains of that step is then dropped.
// Playing starts on enable (playOnEnable) from time 0.
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "engine/component.h"
#include "engine/math.h"

namespace engine {

struct RouteKey {
  float time = 0;
  Vec3 position;
  Quat rotation;
};

struct RouteEvent {
  float time = 0;
  std::string name;
};

class RouteAnimation : public Component {
 public:
  std::vector<RouteKey> keys;      // sorted by time when played
  std::vector<RouteEvent> events;  // sorted by time when played
  float speed = 1;
  bool loop = false;
  bool playOnEnable = true;
  bool applyRotation = true;
  // Handlers: by event name, and one for every event.
  void On(const std::string& eventName, std::function<void()> handler) { handlers_[eventName] = std::move(handler); }
  std::function<void(const std::string&)> onEvent;
  std::function<void()> onEnd;

  void Play(float fromTime = 0);
  void Stop();
  bool isPlaying() const { return playing_; }
  float time() const { return time_; }
  float length() const;
  float normalizedTime() const;
  // Applies the pose at time t without playing.
  void Sample(float t);

  void OnEnable() override;
  void OnDisable() override;

 private:
  friend class AnimationService;
  void Advance(float dt);
  bool Fire(const std::string& name);  // false when the step must stop
  void Prepare();

  std::map<std::string, std::function<void()>> handlers_;
  float time_ = 0;
  bool playing_ = false;
  size_t nextEvent_ = 0;
  uint64_t generation_ = 0;  // grows on every Play and Stop
  // In the service's list; a copy (an instantiated template) starts outside it.
  struct Listed {
    bool on = false;
    Listed() = default;
    Listed(const Listed&) {}
  } registered_;
};

}  // namespace engine
