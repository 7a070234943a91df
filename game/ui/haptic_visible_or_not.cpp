/*
 * Deactivates the whole game object from Start, not just this component.
 */
#include "game/ui/haptic_visible_or_not.h"

#include "engine/game_object.h"

void HapticVisibleOrNot::Start() { gameObject()->SetActive(false); }
