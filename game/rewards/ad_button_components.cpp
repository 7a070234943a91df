// The small button and panel components of the advertisement flow.
#include "engine/game_object.h"
#include "engine/math.h"
#include "engine/time.h"
#include "engine/ui/button.h"
#include "game/rewards/ad_handler.h"
#include "game/rewards/ad_unit_controller.h"
#include "game/rewards/reward_manager.h"
#include "game/rewards/reward_panel.h"
#include "game/rewards/set_ad_source_on_click.h"

void SetAdSourceOnClick::Awake() {
  // A button assigned beforehand is kept; otherwise the one on this object is used, and with
  // neither the component does nothing.
  if (!button) button = GetComponent<engine::Button>();
  if (engine::Button* b = button.Get()) b->onClick.Add(this, [this] { Clicked(); });
}

void SetAdSourceOnClick::OnDestroy() {
  if (engine::Button* b = button.Get()) b->onClick.Remove(this);
}

void SetAdSourceOnClick::Clicked() {
  if (AdHandler* h = AdHandler::instance.Get()) h->CurrentSource = ThisButtonShowsAdFor;
}

void RewardPanel::Update() {
  // Counts in unscaled time, so a stopped game clock doesn't hold it up. Once at or below zero it
  // activates the panel again on each frame until timer is raised.
  timer -= engine::Time::unscaledDeltaTime();
  if (timer <= 0)
    if (engine::GameObject* panel = interstitialPanel.Get()) panel->SetActive(true);
}
