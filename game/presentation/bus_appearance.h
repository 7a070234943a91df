#pragma once
// Shows one of eight bus bodies, by the active city's bus capacity C: up to
// 10 seats SmallBus, then one body per further 10 seats, sekiz from 71 on.
// Refreshes each time the bus becomes active and, while it is active, on
// every bus-capacity purchase.
#include <array>
#include <cstdint>

#include "engine/component.h"
#include "engine/game_object.h"
#include "engine/handle.h"

class BusAppearance : public engine::Component {
 public:
  static constexpr const char* kBodyNames[8] = {"SmallBus", "MidBus", "LargeBus", "dort",
                                                "bes",      "alti",   "yedi",     "sekiz"};
  std::array<engine::Ref<engine::GameObject>, 8> bodies;

  void OnEnable() override;
  void OnDisable() override;
  void UpdateAppearance();
  // The body index for a capacity.
  static int BodyFor(int32_t capacity);
};
