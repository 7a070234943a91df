#pragma once
// How a passenger shows its mood: a component on the passenger's object
// that implements this (the presentation's smiley) is found by the passenger
// at Awake; without one the mood goes unseen.
#include "engine/math.h"

namespace engine {
class Transform;
}

class MoodDisplay {
 public:
  enum class Mood { Angry = 0, Happy = 1 };
  // Shows `mood` under `parent` at `offset`.
  virtual void ShowMood(Mood mood, engine::Transform* parent, engine::Vec3 offset) = 0;

 protected:
  ~MoodDisplay() = default;
};
