/*
 * Draws a gift on each activation and sets all three children, so the one shown last time is
 * hidden again.
 */
#include "game/rewards/gift_bus.h"

#include "engine/random.h"

namespace {
void ShowIf(const engine::Ref<engine::GameObject>& child, bool show) {
  if (engine::GameObject* o = child.Get()) o->SetActive(show);
}
}  // namespace

void GiftBus::OnEnable() {
  selector = engine::Random::Range(0, 3);
  ShowIf(SpeedBus, selector == kSpeed);
  ShowIf(CapacityBus, selector == kCapacity);
  ShowIf(TicketBus, selector == kTicket);
}
