#pragma once
// A node of a vehicle's path and the speed of the stretch that arrives at it.
#include "engine/game_object.h"
#include "engine/handle.h"

struct NodeListClass {
  engine::Ref<engine::GameObject> Node;
  float Speed = 15;
};
