/*
 * Runs three independent countdowns through one shared implementation. An Ad_ method requests an
 * advertisement, its completion leads through the matching Boost method to Grant, and Update then
 * ticks each kind until it ends. A Kind is passed by value but holds references, so Grant and Tick
 * write to the component's own fields and the static multipliers. The kinds compete for the same
 * panels, where an inactive panel counts as free.
 */
#include "game/rewards/gift_bus_controller.h"

#include <cmath>
#include <string>

#include "engine/engine.h"
#include "engine/log.h"
#include "engine/time.h"
#include "engine/transform.h"
#include "engine/ui/text.h"
#include "game/rewards/ad_handler.h"
#include "game/rewards/ad_unit_controller.h"
#include "game/rewards/reward_events.h"

namespace {
constexpr int kTextChild = 0;
constexpr int kSpeedIcon = 1, kTicketIcon = 2, kCapacityIcon = 3;

engine::GameObject* ChildOf(engine::GameObject* panel, int index) {
  const auto& children = panel->transform().children();
  if (index < 0 || static_cast<size_t>(index) >= children.size()) return nullptr;
  return children[static_cast<size_t>(index)]->gameObject();
}

void ShowSeconds(engine::GameObject* panel, float timer) {
  engine::GameObject* child = panel ? ChildOf(panel, kTextChild) : nullptr;
  if (engine::Text* text = child ? child->GetComponent<engine::Text>() : nullptr)
    text->text = std::to_string(GiftBusController::ShownSeconds(timer));
}

// The callback holds a Ref instead of the raw pointer, because the controller may be gone when the
// advertisement ends; the grant is then dropped.
void Request(void (GiftBusController::*grant)(bool), GiftBusController* self) {
  AdUnitController* ads = AdUnitController::Instance();
  if (!ads) return;  // no advertisement, no gift
  ads->ShowRewardedAd("", [ref = engine::Ref<GiftBusController>(self), grant](bool completed) {
    if (GiftBusController* c = ref.Get()) (c->*grant)(completed);
  });
}
}  // namespace

// In the default rounding mode 2.5 shows as 2 and 3.5 as 4.
long GiftBusController::ShownSeconds(float timer) { return std::lrint(static_cast<double>(timer)); }

void GiftBusController::Awake() {
  if (instance && instance.Get() != this) {
    engine::Log::Warning("GiftBusController: a second controller destroys its object");
    engine::Destroy(gameObject());
    return;
  }
  instance = this;
  isInstance_ = true;
}

void GiftBusController::OnDestroy() {
  // A rejected second controller stops here, so its destruction leaves the registered one's
  // instance and multipliers alone.
  if (!isInstance_) return;
  instance.Clear();
  isInstance_ = false;
  BoostSpeedMultiple = BoostCapacityMultiple = BoostTicketMultiple = 1;
}

// The braces fill Kind in its declaration order; two swapped values of the same type would still
// compile.
GiftBusController::Kind GiftBusController::Speed() {
  return {SpeedTimer, SpeedBoostActivated, s_time, BoostSpeedMultiple, speedHasPanel_, kSpeedMultiple, kSpeedIcon};
}
GiftBusController::Kind GiftBusController::Capacity() {
  return {CapacityTimer,     CapacityBoostActivated, c_time,       BoostCapacityMultiple,
          capacityHasPanel_, kCapacityMultiple,      kCapacityIcon};
}
GiftBusController::Kind GiftBusController::Ticket() {
  return {TicketTimer,     TicketBoostActivated, t_time,     BoostTicketMultiple,
          ticketHasPanel_, kTicketMultiple,      kTicketIcon};
}

void GiftBusController::Ad_SpeedBoost() { Request(&GiftBusController::SpeedBoost, this); }
void GiftBusController::Ad_CapacityBoost() { Request(&GiftBusController::CapacityBoost, this); }
void GiftBusController::Ad_TicketBoost() { Request(&GiftBusController::TicketBoost, this); }

void GiftBusController::SpeedBoost(bool completed) {
  if (completed) Grant(Speed());
}
void GiftBusController::CapacityBoost(bool completed) {
  if (completed) Grant(Capacity());
}
void GiftBusController::TicketBoost(bool completed) {
  if (completed) Grant(Ticket());
}

engine::GameObject* GiftBusController::PanelAt(int32_t index) const {
  if (index < 0 || static_cast<size_t>(index) >= panels.size()) return nullptr;
  return panels[static_cast<size_t>(index)].Get();
}

void GiftBusController::RefreshOffers() { RewardEvents::OnPricesChanged.Invoke(); }

void GiftBusController::Grant(Kind k) {
  // A grant during a run extends it, so 20 seconds left become 80, while the multiplier is set
  // again and does not stack.
  k.timer += kBoostSeconds;
  k.multiplier = k.boostedMultiple;
  // Sent after the multiplier is set, so a listener that reads it gets the new value.
  RefreshOffers();
  // A running boost keeps the panel it has, or goes on without one if none was free when it began.
  if (!k.running) {
    for (size_t i = 0; i < panels.size(); ++i) {
      engine::GameObject* panel = panels[i].Get();
      if (!panel || panel->activeSelf()) continue;
      panel->SetActive(true);
      ShowSeconds(panel, k.timer);
      for (int icon : {kSpeedIcon, kTicketIcon, kCapacityIcon})
        if (engine::GameObject* o = ChildOf(panel, icon)) o->SetActive(icon == k.iconChild);
      k.panelIndex = static_cast<int32_t>(i);
      k.hasPanel = true;
      break;
    }
  }
  if (AdHandler* handler = AdHandler::instance.Get()) handler->SetLastAdTime();
  // Set last, because the panel search above depends on the old value.
  k.running = true;
}

void GiftBusController::Tick(Kind k, float realDelta) {
  if (!k.running) return;
  // Without hasPanel the index is left over or still 0, and could point at another kind's panel.
  engine::GameObject* panel = k.hasPanel ? PanelAt(k.panelIndex) : nullptr;
  // Tested before the subtraction: with 0.01 s left, a frame of 0.02 s takes the timer below 0 and
  // still counts as boosted, and the next frame ends the boost.
  if (k.timer <= 0) {
    if (panel) panel->SetActive(false);
    k.hasPanel = false;
    k.running = false;
    k.multiplier = 1;
    RefreshOffers();
    return;
  }
  k.timer -= realDelta;
  ShowSeconds(panel, k.timer);
}

void GiftBusController::Update() {
  // A rejected controller must not tick, since a boost ending there would reset the shared
  // multipliers.
  if (!isInstance_) return;
  const float dt = engine::Time::unscaledDeltaTime();
  Tick(Speed(), dt);
  Tick(Capacity(), dt);
  Tick(Ticket(), dt);
}
