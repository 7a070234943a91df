/*
 * Keeps a file-local raw pointer to the current state; the boost lookup answers 1 when the root or
 * its Boosts is null.
 */
#include "game/core/live_game_data.h"

#include "game/core/new_game_data_model.h"

namespace {
NewGameDataModel* liveRoot = nullptr;
}

void LiveGameData::Set(NewGameDataModel* root) { liveRoot = root; }

NewGameDataModel* LiveGameData::Get() { return liveRoot; }

int32_t LiveGameData::ProfitBoostMultiplier() {
  if (liveRoot == nullptr || liveRoot->Boosts == nullptr) return 1;
  return liveRoot->Boosts->ProfitBoostMultiplier();
}
