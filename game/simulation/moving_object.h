#pragma once
// A traffic car on a straight run: every frame it moves by moveDirection x
// speed x frame time along its own axes; after ActiveDuration seconds of game
// time it jumps back to where it stood when the scene started and hides
// until something (TrafficCarsSpawner) activates it again.
#include "engine/component.h"
#include "engine/math.h"
#include "game/simulation/parent_chain.h"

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
  // The last step in world space, with what it was worked out from.
  struct KeptStep {
    bool known = false;
    engine::Vec3 step;
    engine::Quat rotation;
    engine::Vec3 world;
  };
  KeptStep kept_;
  ParentChain chain_;
  engine::Vec3 WorldStep(const engine::Transform& tr, engine::Vec3 step);
};
