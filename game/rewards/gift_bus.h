#pragma once
// The gift bus that drives through the city now and then. Each time it
// shows up it carries one of three gifts, drawn anew at every activation:
// 0 a speed boost (`SpeedBus`), 1 a capacity boost (`CapacityBus`), 2 a
// ticket boost (`TicketBus`). Exactly the child of the drawn gift is shown.
#include <cstdint>

#include "engine/component.h"
#include "engine/game_object.h"
#include "engine/handle.h"

class GiftBus : public engine::Component {
 public:
  static constexpr int32_t kSpeed = 0;
  static constexpr int32_t kCapacity = 1;
  static constexpr int32_t kTicket = 2;

  engine::Ref<engine::GameObject> SpeedBus, CapacityBus, TicketBus;
  int32_t selector = kSpeed;  // the gift drawn last

  void OnEnable() override;
};
