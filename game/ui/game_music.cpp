#include "game/ui/game_music.h"

#include "engine/engine.h"
#include "engine/game_object.h"

void GameMusic::Awake() {
  if (instance && instance.Get() != this) {
    // Deactivating first keeps a music source on this object from starting
    // for the frame before the destruction.
    gameObject()->SetActive(false);
    engine::Destroy(gameObject());
    return;
  }
  instance = this;
  if (!transform().parent()) engine::DontDestroyOnLoad(gameObject());
}
