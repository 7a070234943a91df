#include "game/rewards/ad_button.h"

#include "engine/game_object.h"
#include "engine/ui/button.h"
#include "game/rewards/ad_unit_controller.h"
#include "game/rewards/network_reachability.h"

void AdButton::Awake() {
  if (!_button) _button = GetComponent<engine::Button>();
  if (engine::Button* b = _button.Get()) b->interactable = false;
}

// Both advertisement kinds answer with the rewarded readiness: every button
// of the game that waits for an advertisement offers a rewarded one.
void AdButton::Update() {
  engine::Button* b = _button.Get();
  if (!b) return;
  const AdUnitController* ads = AdUnitController::Instance();
  b->interactable = NetworkReachability::IsReachable() && ads && ads->IsRewardedReady();
}
