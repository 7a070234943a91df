#pragma once
// One spawn point and its pool of passengers. A spawn re-activates the first
// pool member that is idle: inactive and not waiting inside the station
// (such a passenger is inactive too but must not be re-used).
#include <vector>

#include "engine/component.h"
#include "engine/game_object.h"
#include "engine/handle.h"

class SimpleNav;

class PeopleSpawner : public engine::Component {
 public:
  static constexpr float kMinFps = 20;

  std::vector<engine::Ref<engine::GameObject>> peoplePool;

  // Nothing while the average frame rate is below 20 or no member is idle.
  // Returns the passenger spawned, or null.
  engine::GameObject* SpawnPerson();
  // Idle members of the pool (for tests and tools).
  int IdleCount() const;

  // The frame-rate guard: the wallet's average of the last ten real frame
  // times. Before the wallet has seen a frame there is no average yet, and
  // the scene's start burst is not dropped for that.
  static bool FrameRateTooLow();

 private:
  SimpleNav* NavOf(size_t index) const;
  void KnowNavs() const;
  mutable std::vector<engine::Ref<SimpleNav>> navs_;  // one per pool member, taken on first use
};
