#pragma once
// A traffic car on a straight run: every frame it moves by moveDirection x
// speed x frame time along its own axes; after ActiveDuration seconds of game
// time it jumps back to where it stood when the scene started and hides
// until something (TrafficCarsSpawner) activates it again.
#include "engine/component.h"
#include "engine/math.h"

class MovingObject : public engine::Component {
 public:
  float speed = 5;
  engine::Vec3 moveDirection = engine::Vec3::Forward();
  float ActiveDuration = 10;
  float timer = 0;

  MovingObject() = default;
  MovingObject(const MovingObject&) = default;

  void Start() override;
  void Update() override;

  engine::Vec3 startLocalPosition() const { return startLocalPosition_; }

 private:
  engine::Vec3 startLocalPosition_;
};
