/*
 * Decides at scene start whether the intro is shown or removed, from a flag in the saved player.
 * Awake settles which copy is in charge, and the later steps act only for that one.
 */
#include "game/progression/tutorial_handler.h"

#include "engine/engine.h"
#include "game/core/live_game_data.h"
#include "game/core/new_game_data_model.h"
#include "game/core/player_model.h"

void TutorialHandler::Awake() {
  if (instance) {
    engine::Destroy(gameObject());
    return;
  }
  instance = this;
  isInstance_ = true;
}

void TutorialHandler::OnDestroy() {
  // A duplicate being destroyed must not clear the real handler's registration.
  if (!isInstance_) return;
  instance.Clear();
  isInstance_ = false;
}

void TutorialHandler::Start() {
  if (!isInstance_) return;
  NewGameDataModel* data = LiveGameData::Get();
  // Without data or a player, the cutscene is shown.
  PlayerModel* player = data ? data->Player.get() : nullptr;
  if (player && player->IsTutorialCompleted) {
    player->IsTutorialCompleted = true;
    if (engine::GameObject* dialog = Dialog.Get()) engine::Destroy(dialog);
    if (engine::GameObject* cutscene = Cutscene.Get()) engine::Destroy(cutscene);
    engine::Destroy(gameObject());
    return;
  }
  if (engine::GameObject* cutscene = Cutscene.Get()) cutscene->SetActive(true);
}
