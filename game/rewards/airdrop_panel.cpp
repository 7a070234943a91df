/*
 * Reads the tutorial flag once per enable and sets the two optional buttons to opposite states.
 */
#include "game/rewards/airdrop_panel.h"

#include "game/rewards/plane_manager.h"

void AirdropPanel::OnEnable() {
  const bool done = PlaneManager::TutorialDone();
  if (engine::GameObject* free = FreeButton.Get()) free->SetActive(!done);
  if (engine::GameObject* ad = AdButton.Get()) ad->SetActive(done);
}
