// The quests panel and the city map inside a running city scene: the
// tracker finds its labels, the claim buttons pay through it, and the map
// rows offer the next city. With DEPOT_SCREENSHOT_DIR set the two dialogs
// are kept there as pictures.
#include "game/scenes/city_quest_ui.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "engine/game_object.h"
#include "engine/input.h"
#include "engine/localization/localized_text.h"
#include "engine/prefs.h"
#include "engine/render/renderer.h"
#include "engine/ui/button.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"
#include "game/core/build_index.h"
#include "game/core/game_handler.h"
#include "game/core/live_game_data.h"
#include "game/core/new_city_model.h"
#include "game/core/new_game_data_model.h"
#include "game/progression/location_row_handler.h"
#include "game/progression/quest_manager.h"
#include "game/scenes/game_scenes.h"
#include "game/ui/game_ui.h"
#include "support/test_world.h"

namespace {

using engine::GameObject;

// Loads the city scene and then calls the quest and map builders itself, so that the tests can
// choose the order in which tracker and panels come into being.
class CityQuestUi : public depot::testing::TestWorld {
 protected:
  // Builds the first city with its quest tracker made before or after the panels. The scene must
  // have run a frame before the panels are looked up, and the closing frames let the new
  // components start.
  void LoadCity(bool questsFirst) {
    engine::Screen::SetSize(540, 960);
    RegisterGameScenes();
    engine().LoadScene(build_index::City(0));
    Frames(1);
    if (questsFirst) AddQuestSystems(0);
    // The dialogs are closed at this point, so the search has to include inactive objects.
    BuildQuestPanelContents(GameObject::FindIncludingInactive("QuestsPanel"));
    BuildMapPanelContents(GameObject::FindIncludingInactive("MapPanel"));
    // In the late order a tracker is added only if none exists yet, which keeps the scene from
    // getting a second one.
    if (!questsFirst && !QuestManager::instance) AddQuestSystems(0);
    Frames(2);
  }
  // An unset or empty variable sends the picture to the test's own data directory, so the
  // rendering is exercised either way.
  void Shot(const std::string& name) {
    const char* keep = std::getenv("DEPOT_SCREENSHOT_DIR");
    const std::string dir = keep && *keep ? std::string(keep) : dataDir();
    EXPECT_TRUE(engine().Service<engine::Renderer>().Screenshot(dir + "/" + name + ".png", 540, 960));
  }
  // Needs a loaded city, since it follows the live data without a null check. It looks the city up
  // anew on each call, so no reference goes stale after a scene change.
  NewCityModel& City() {
    NewGameDataModel* data = LiveGameData::Get();
    return *data->Cities[static_cast<size_t>(data->ActiveCityIndex)];
  }
};

// The second round loads the scene again in the same world, so the wiring must also hold after a
// reload.
TEST_F(CityQuestUi, TheTrackerIsWiredWhicheverIsBuiltFirst) {
  for (bool questsFirst : {true, false}) {
    LoadCity(questsFirst);
    QuestManager* m = QuestManager::instance.Get();
    ASSERT_NE(m, nullptr) << questsFirst;
    EXPECT_TRUE(m->TMP_Header3 && m->TMP_Description && m->TMP_Progress2 && m->TMP_Reward2 && m->Progress3 &&
                m->ClaimButton3 && m->NotificationBadge)
        << questsFirst;
    EXPECT_EQ(m->TMP_Header2->term(), "quest_2_1_header");
    EXPECT_EQ(m->TMP_Reward3->text, "<sprite=1> 10");
  }
}

TEST_F(CityQuestUi, AClaimButtonPaysThroughTheTracker) {
  LoadCity(true);
  // Raising the level before the panel opens is meant to complete a quest, so that its claim
  // button is there to be found.
  City().Station->StationCapacityLevel = 40;
  GameUI::instance->OpenDialogPanel(GameUI::State::QuestsPanel);
  Frames(1);
  GameObject* claim = GameObject::Find("ClaimButton");
  ASSERT_NE(claim, nullptr);
  // Read before the click, so that the check sees only what the claim adds.
  const int32_t gems = GameHandler::instance->CurrentGemBalance;
  claim->GetComponent<engine::Button>()->Click();
  EXPECT_EQ(GameHandler::instance->CurrentGemBalance, gems + 10);
  EXPECT_EQ(QuestManager::instance->ActiveQuestId(), 1);
  Seconds(0.5);
  Shot("quests_dialog");
}

TEST_F(CityQuestUi, TheMapHasNineRowsAndOffersTheNextCityOnceItsQuestsAreClaimed) {
  LoadCity(true);
  // The key has to be spelled exactly like this, since a preference under another spelling would
  // go unread. Ten claimed quests open the second city but fall short of the twenty for the third,
  // so exactly one of the two buy buttons checked below may exist.
  engine::PlayerPrefs::SetInt("QustCounter", 10);
  GameUI::instance->OpenDialogPanel(GameUI::State::MapPanel);
  Frames(1);
  int rows = 0;
  for (int id = 0; id < 9; ++id)
    if (GameObject* row = GameObject::Find("LocationRow" + std::to_string(id))) {
      ++rows;
      // Checks the number held by the component as well as the object's name, because a row could
      // carry the right name and still act for another city.
      EXPECT_EQ(row->GetComponent<LocationRowHandler>()->Id, id);
    }
  EXPECT_EQ(rows, 9);
  EXPECT_NE(GameObject::Find("BuyLocationButton1"), nullptr);
  EXPECT_EQ(GameObject::Find("BuyLocationButton2"), nullptr);  // twenty quests for the third city
  Seconds(0.5);
  Shot("map_dialog");
}

// Sets up all that a purchase needs, then follows the scene changes by time: the boot scene within
// three seconds, the second city after six more.
TEST_F(CityQuestUi, BuyingTheNextCityGoesThroughTheBootSceneIntoItsScene) {
  LoadCity(true);
  engine::PlayerPrefs::SetInt("QustCounter", 10);
  // Any value but zero would do; it makes the reset checked at the end visible.
  engine::PlayerPrefs::SetInt("ActiveQuest", 3);
  GameHandler::instance->SetBalance(1e12);
  GameUI::instance->OpenDialogPanel(GameUI::State::MapPanel);
  Frames(1);
  GameObject* buy = GameObject::Find("BuyLocationButton1");
  ASSERT_NE(buy, nullptr);
  buy->GetComponent<engine::Button>()->Click();
  Seconds(3);  // the celebration of the new city
  // Checked midway, because the final scene alone would not show that the route led through the
  // boot scene.
  EXPECT_EQ(engine().ActiveScene().buildIndex(), build_index::kBoot);
  Seconds(6);  // the boot screen's minimum time
  EXPECT_EQ(engine().ActiveScene().buildIndex(), build_index::City(1));
  // The live data is fetched again here, as the boot scene lies between the old city and this one.
  ASSERT_NE(LiveGameData::Get(), nullptr);
  EXPECT_EQ(LiveGameData::Get()->ActiveCityIndex, 1);
  ASSERT_TRUE(GameHandler::instance);
  EXPECT_LT(GameHandler::instance->CurrentBalance, 1e10);  // the new-game coins, not what was left
  EXPECT_EQ(engine::PlayerPrefs::GetInt("ActiveQuest"), 0);
}

}  // namespace
