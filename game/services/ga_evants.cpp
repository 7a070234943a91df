/*
 * Ties a button's tap to Click from Start until OnDestroy, with this component as the listener's
 * key.
 */
#include "game/services/ga_evants.h"

#include "engine/game_object.h"
#include "engine/ui/button.h"

void Ga_Evants::Start() {
  if (!button) button = GetComponent<engine::Button>();
  if (engine::Button* b = button.Get()) b->onClick.Add(this, [this] { Click(); });
}

void Ga_Evants::OnDestroy() {
  if (engine::Button* b = button.Get()) b->onClick.Remove(this);
}
