/*
 * Writes round progress into a label, so 2 and 5 give "2 / 5"; without a label nothing happens.
 */
#include "game/minigames/left_panel_controller.h"

#include <string>

#include "engine/ui/text.h"

void LeftPanelController::DOUpdate(int32_t left, int32_t total) {
  if (engine::Text* label = text.Get()) label->text = std::to_string(left) + " / " + std::to_string(total);
}
