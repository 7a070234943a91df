#pragma once
// On a tutorial pop-up: keeps its dismiss hint (`Description`) hidden for
// `timer` real seconds after the pop-up first shows, and tells the tutorial
// that the pop-up cannot be dismissed before then.
//
// The hint is hidden and the tutorial's popUpExitTime set when the pop-up's
// object is first activated, in the same frame the tutorial shows it, so a
// tap in that very frame cannot dismiss a pop-up nobody has seen yet.
#include "engine/component.h"
#include "engine/game_object.h"
#include "engine/handle.h"

class DescriptionTimer : public engine::Component {
 public:
  engine::Ref<engine::GameObject> Description;
  float timer = 1.5f;

  void Awake() override;
  void Update() override;
};
