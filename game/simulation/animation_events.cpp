/*
 * Lets an animation event switch off the object carrying this component.
 */
#include "game/simulation/animation_events.h"

#include "engine/game_object.h"

void AnimationEvents::SetSelfInactive() { gameObject()->SetActive(false); }
