/*
 * Each frame turns the two remaining times into fractions of their full scale, so 750 s of speed
 * boost gives 750 / 1500 = 0.5. Without boost data the bars keep their last fill.
 */
#include "game/rewards/boost_bar_manager.h"

#include "engine/ui/image.h"
#include "game/core/boost_model.h"
#include "game/core/live_game_data.h"
#include "game/core/new_game_data_model.h"
#include "game/rewards/boost_manager.h"

void BoostBarManager::Update() {
  const NewGameDataModel* data = LiveGameData::Get();
  if (!data || !data->Boosts) return;
  if (engine::Image* bar = SpeedBoostBar.Get())
    bar->fillAmount = data->Boosts->SpeedBoostDuration / BoostManager::kMaxSpeedBoostTime;
  if (engine::Image* bar = ProfitBoostBar.Get())
    bar->fillAmount = data->Boosts->ProfitBoostDuration / BoostManager::kMaxBoostTime;
}
