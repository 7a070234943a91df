#pragma once
// One station building variant. While it is the one shown, passengers enter
// the station at its EnterPoint and leave it at its ExitPoint.
#include "engine/component.h"
#include "engine/game_object.h"
#include "engine/handle.h"

class Building_Station : public engine::Component {
 public:
  engine::Ref<engine::GameObject> EnterPoint;
  engine::Ref<engine::GameObject> ExitPoint;

  // Each activation hands the points to the queue manager.
  void OnEnable() override;
};
