/*
 * Keeps the star total in PlayerPrefs rather than in a member, so each read and each label shows
 * the stored value.
 */
#include "game/minigames/total_star_panel_controller.h"

#include <string>

#include "engine/prefs.h"
#include "engine/ui/text.h"

namespace {
constexpr const char* kStarKey = "TicketStarAmount";
}

int32_t TotalStarPanelController::GetSetTotalSavedStarAmount() { return engine::PlayerPrefs::GetInt(kStarKey, 0); }

void TotalStarPanelController::GetSetTotalSavedStarAmount(int32_t value) {
  engine::PlayerPrefs::SetInt(kStarKey, value);
}

void TotalStarPanelController::Awake() { instance = this; }

void TotalStarPanelController::OnDestroy() {
  if (instance == this) instance.Clear();
}

void TotalStarPanelController::DOUpdate() {
  GetSetTotalSavedStarAmount(GetSetTotalSavedStarAmount() + currentLevelSecretStarAmount);
  // Zeroed once banked, so a second call adds nothing: 10 stored and 3 waiting give 13, then 13
  // again.
  currentLevelSecretStarAmount = 0;
  if (engine::Text* label = text.Get()) label->text = std::to_string(GetSetTotalSavedStarAmount());
}
