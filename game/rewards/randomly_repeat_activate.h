#pragma once
// Shows and hides an object (an offer button) for random durations: shown
// for a draw from [minActiveDuration, maxActiveDuration] seconds, hidden for
// a draw from [minInactiveDuration, maxInactiveDuration], over and over, in
// real time. Starts hidden.
#include "engine/component.h"
#include "engine/game_object.h"
#include "engine/handle.h"

class RandomlyRepeatActivate : public engine::Component {
 public:
  engine::Ref<engine::GameObject> targetObj;
  float minInactiveDuration = 30, maxInactiveDuration = 60;
  float minActiveDuration = 10, maxActiveDuration = 20;
  float currentActiveDuration = 0;
  float currentInactiveDuration = 0;
  float timer = 0;

  void Start() override;
  void Update() override;

  void ResetTimer() { timer = 0; }
  // A negative value lengthens the current phase (-60: 60 s longer).
  void SetTimer(float value) { timer = value; }
  float NewActiveDuration() const;
  float NewInactiveDuration() const;
};
