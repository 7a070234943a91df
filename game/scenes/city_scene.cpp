#include "game/scenes/city_scene.h"

#include "engine/game_object.h"
#include "engine/log.h"
#include "game/core/game_handler.h"
#include "game/persistence/persist_data.h"
#include "game/scenes/city_bonus_ui.h"
#include "game/scenes/city_boost_offers.h"
#include "game/scenes/city_daily_rewards_ui.h"
#include "game/scenes/city_debug_ui.h"
#include "game/scenes/city_minigame_ui.h"
#include "game/scenes/city_offers.h"
#include "game/scenes/city_quest_ui.h"
#include "game/scenes/city_rewards.h"
#include "game/scenes/city_settings_ui.h"
#include "game/scenes/city_side_columns.h"
#include "game/scenes/city_street.h"
#include "game/scenes/city_street_rewards.h"
#include "game/scenes/city_tutorial_ui.h"
#include "game/scenes/city_ui.h"
#include "game/scenes/city_world.h"
#include "game/ui/localization_man.h"
#include "game/ui/ui_sound_rig.h"

namespace {

// A dialog panel of the main screen by name; they are built inactive.
engine::GameObject* Panel(const char* name) {
  engine::GameObject* panel = engine::GameObject::FindIncludingInactive(name);
  if (!panel) engine::Log::Warning("city scene: no dialog panel \"", name, "\"");
  return panel;
}

}  // namespace

void BuildCityScene(engine::Scene&, int cityIndex, bool debugPanel) {
  // 1. The wallet and the main screen register first: the load hands them
  //    the balances and may open the welcome-back dialog.
  engine::GameObject* manager = engine::GameObject::Create("GameManager");
  manager->AddComponent<GameHandler>();
  BuildMainScreenFrame(cityIndex);
  // The chosen language, before the catalogue translates the city names.
  engine::GameObject::Create("LocalizationMan")->AddComponent<LocalizationMan>();
  // 2. Persistence loads as it is enabled.
  engine::GameObject::Create("PersistData")->AddComponent<PersistData>();
  // 3. Everything that reads the loaded state comes after.
  UiSoundRig::CreateManager();
  UiSoundRig::CreateVibration();
  UiSoundRig::CreateMusic();
  BuildCityWorld(cityIndex);
  AddStreetLife(cityIndex);  // on the navigation surface the world laid out
  BuildCityPanels(cityIndex);
  BuildBoostOffers(engine::GameObject::FindIncludingInactive("MainScreen"));  // before the boosts look them up
  if (engine::GameObject* quests = Panel("QuestsPanel")) BuildQuestPanelContents(quests);
  if (engine::GameObject* map = Panel("MapPanel")) BuildMapPanelContents(map);
  if (engine::GameObject* settings = Panel("SettingsPanel")) BuildSettingsPanelContents(settings);
  if (engine::GameObject* daily = Panel("DailyRewardPanel")) BuildDailyRewardPanelContents(daily);
  AddQuestSystems(cityIndex);
  BuildStreetRewards(cityIndex);  // the bank's parts, which the reward systems wire by name
  AddRewardSystems(cityIndex);
  AddTimedOffers(cityIndex);  // after the collect button it arms
  BuildBonusPanels(engine::GameObject::FindIncludingInactive("MainScreen"));
  AddBonusSystems(cityIndex);  // finds the bonus panels by name
  BuildMiniGameEntries();
  BuildCityTutorial();  // points at all of the above, so it comes last
  GroupSideColumns(engine::GameObject::FindIncludingInactive("MainScreen"));  // every side button is built by now
  if (debugPanel) BuildDebugPanel();
}
