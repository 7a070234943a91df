#pragma once
// Shows an object only after this one has been active for 2 s of real time
// (a close button that appears late): hidden at first and after every
// deactivation, shown once the countdown ran out.
#include "engine/component.h"
#include "engine/game_object.h"
#include "engine/handle.h"

class Activator : public engine::Component {
 public:
  static constexpr float kDelay = 2;
  float time = kDelay;
  engine::Ref<engine::GameObject> _object;

  void Start() override;
  void Update() override;
  void OnDisable() override;

 private:
  void Show(bool shown);
};
