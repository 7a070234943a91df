#pragma once
// The smiley icons over a passenger: a copy of a template of the requested
// kind, drawn uniformly at random, is placed under a parent at an offset.
// The copy removes itself (SmileyPop). It is the passengers' MoodDisplay.
#include <vector>

#include "engine/component.h"
#include "engine/game_object.h"
#include "engine/handle.h"
#include "engine/math.h"
#include "game/simulation/mood_display.h"

class PeopleSmiley : public engine::Component, public MoodDisplay {
 public:
  enum class SmileyKind { Angry = 0, Happy = 1 };

  std::vector<engine::Ref<engine::GameObject>> angry;
  std::vector<engine::Ref<engine::GameObject>> happy;

  // Returns the copy, or null when there is no template of that kind.
  engine::GameObject* ShowSmiley(SmileyKind kind, engine::Transform* parent, engine::Vec3 offset);
  // A passenger's mood as the smiley of the same kind.
  void ShowMood(Mood mood, engine::Transform* parent, engine::Vec3 offset) override;
};
