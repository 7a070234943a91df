/*
 * Checks what the rows of the city map show when the map opens, when a city is offered for sale,
 * and what buying one does to the current run. The fixture sets up the game state and the wallet;
 * a test then builds the closed map, adjusts the active city or the claimed quests, and opens the
 * map. The rows take up the state at that opening, so a later change needs another OpenMap before
 * it can be checked.
 */
#include "game/progression/location_row_handler.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/localization/localized_text.h"
#include "engine/prefs.h"
#include "engine/scene_manager.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/core/default_game_data.h"
#include "game/core/game_handler.h"
#include "game/core/live_game_data.h"
#include "game/core/new_city_model.h"
#include "game/core/new_game_data_model.h"
#include "game/core/player_model.h"
#include "game/persistence/persist_data.h"
#include "game/ui/buy_button.h"
#include "support/price_button.h"
#include "support/test_world.h"

using depot::testing::ButtonOf;

namespace {

using engine::GameObject;
using engine::PlayerPrefs;

class CityMap : public depot::testing::TestWorld {
 protected:
  void SetUp() override {
    TestWorld::SetUp();
    data = DefaultGameData::Create();
    LiveGameData::Set(data.get());
    wallet = GameObject::Create("GameManager")->AddComponent<GameHandler>();
  }
  // The world is taken down while LiveGameData still points at the state. The pointer is cleared
  // after that, before data itself is released.
  void TearDown() override {
    TestWorld::TearDown();
    LiveGameData::Set(nullptr);
  }
  // The nine rows under a closed map; each needs `targets[id]` claimed quests.
  void BuildMap(std::vector<int32_t> targets = std::vector<int32_t>(9, 0)) {
    map = GameObject::Create("MapPanel");
    // Hidden before the rows are added, so no row becomes active in the hierarchy until OpenMap,
    // when its fields are all filled in.
    map->SetActive(false);
    for (int32_t id = 0; id < 9; ++id) {
      GameObject* o = GameObject::Create("Row" + std::to_string(id), &map->transform());
      auto* row = o->AddComponent<LocationRowHandler>();
      row->Id = id;
      row->TargetTotalQuestCount = targets[static_cast<size_t>(id)];
      row->SoldBadge = GameObject::Create("SoldBadge", &o->transform());
      row->SoldBadge->SetActive(false);
      row->icon = GameObject::Create("Icon", &o->transform())->AddComponent<engine::Image>();
      row->NameText = GameObject::Create("Name", &o->transform())->AddComponent<engine::LocalizedText>();
      GameObject* earnings = GameObject::Create("Earnings", &o->transform());
      row->EarningsText = earnings->AddComponent<engine::Text>();
      // The label starts with the value 1, which the earnings test never looks for, so a row that
      // leaves it untouched fails there.
      row->EarningsTextParams = engine::LocalizeLabel(row->EarningsText.Get(), "ui_city_earnings", {{"VALUE", "1"}});
      GameObject* buy = GameObject::Create("BuyButton", &o->transform());
      // Starts hidden, so a shown button is the row's own decision.
      buy->SetActive(false);
      auto* button = buy->AddComponent<BuyButton>();
      // Holds the row by raw pointer; the button is a child of that row's object, so the two go
      // together.
      button->buyMethod = [row] { row->BuyLocation(); };
      row->_buyButton = button;
      rows.push_back(row);
    }
  }
  void OpenMap() {
    // Closing first makes this a real change from hidden to shown even when the map is already
    // open; activating an active object would not refresh the rows.
    map->SetActive(false);
    map->SetActive(true);
  }
  // Reads the button's own flag, so the answer does not depend on the map being open.
  bool BuyShown(int id) { return ButtonOf(rows[static_cast<size_t>(id)]->_buyButton)->gameObject()->activeSelf(); }

  std::shared_ptr<NewGameDataModel> data;
  GameHandler* wallet = nullptr;
  GameObject* map = nullptr;
  // Indexed by city id. The engine owns the rows, so after a scene change the list must be cleared
  // before BuildMap appends new ones; otherwise rows[0] would still be the old row.
  std::vector<LocationRowHandler*> rows;
};

// With city 2 active, rows 0 and 1 carry the sold badge, row 2 has neither badge nor button, and
// rows 3 to 8 are tinted and offered, since BuildMap asks for 0 quests by default.
TEST_F(CityMap, RowsShowPassedCurrentAndAheadCities) {
  data->ActiveCityIndex = 2;
  BuildMap();
  OpenMap();
  for (int32_t id = 0; id < 9; ++id) {
    const LocationRowHandler& row = *rows[static_cast<size_t>(id)];
    EXPECT_EQ(row.SoldBadge->activeSelf(), id < 2) << id;
    EXPECT_EQ(row.icon->color, id > 2 ? LocationRowHandler::kAheadColor : engine::Color::White()) << id;
    EXPECT_EQ(BuyShown(id), id > 2) << id;
    EXPECT_EQ(row.NameText->term(), data->Cities[static_cast<size_t>(id)]->Key);
    EXPECT_EQ(ButtonOf(row._buyButton)->_amount, data->Cities[static_cast<size_t>(id)]->UnlockCost);
  }
}

// The limit is inclusive: with a target of 5, four claimed quests keep city 1 back and the fifth
// offers it.
TEST_F(CityMap, ACityAheadIsOfferedOnceEnoughQuestsAreClaimed) {
  BuildMap({0, 5, 0, 0, 0, 0, 0, 0, 0});
  PlayerPrefs::SetInt("QustCounter", 4);
  OpenMap();
  EXPECT_FALSE(BuyShown(1));
  PlayerPrefs::SetInt("QustCounter", 5);
  OpenMap();
  EXPECT_TRUE(BuyShown(1));
}

// The value is three to the power of the id, so row 8 shows 6561. Row 0 would come to 1 but its
// label is left empty.
TEST_F(CityMap, EarningsArePowersOfThreeAndTheFirstCityShowsNone) {
  BuildMap();
  OpenMap();
  EXPECT_EQ(rows[0]->EarningsText->text, "");
  const struct {
    int32_t id;
    const char* value;
  } cases[] = {{1, "3"}, {2, "9"}, {3, "27"}, {8, "6561"}};
  for (const auto& c : cases) {
    EXPECT_EQ(LocationRowHandler::EarningsValue(c.id), c.value);
    EXPECT_NE(rows[static_cast<size_t>(c.id)]->EarningsText->text.find(c.value), std::string::npos) << c.id;
  }
}

TEST_F(CityMap, BuyingACityResetsTheRunAndReloadsThroughTheBootScene) {
  int boots = 0;
  engine::SceneManager::Register(0, "Boot", [&boots](engine::Scene&) { ++boots; });
  auto* persist = GameObject::Create("PersistData")->AddComponent<PersistData>();
  LiveGameData::Set(data.get());  // the test plays with its own state
  // Filled beforehand, so that finding it empty after the purchase means something; the quest and
  // progress values below are set for the same reason.
  persist->readDic = {{"ActiveCityIndex", 1}};
  data->ActiveCityIndex = 1;
  data->Player->CurrentProgress = 0.7f;
  PlayerPrefs::SetInt("ActiveQuest", 6);
  PlayerPrefs::SetInt("ActiveQuest2", 3);
  PlayerPrefs::SetInt("ActiveQuest3", 4);
  wallet->SetBalance(1e30);
  BuildMap();
  OpenMap();
  ButtonOf(rows[4]->_buyButton)->Clicked();  // charges, then buys

  EXPECT_EQ(data->ActiveCityIndex, 4);
  // The balance goes back to a new game's amount. It is not the 1e30 less the price, so nothing
  // carries over to the next city.
  EXPECT_EQ(wallet->CurrentBalance, DefaultGameData::Create()->CurrentBalance);
  EXPECT_EQ(data->Player->CurrentProgress, 0);
  EXPECT_EQ(PlayerPrefs::GetInt("ActiveQuest"), 0);
  // Only the first quest line restarts; the second and third keep their place across cities.
  EXPECT_EQ(PlayerPrefs::GetInt("ActiveQuest2"), 3);
  EXPECT_EQ(PlayerPrefs::GetInt("ActiveQuest3"), 4);
  EXPECT_TRUE(persist->readDic.empty());
  // The reload takes effect with the next frame, so the checks above still see the old scene's
  // objects.
  Frames(1);
  EXPECT_EQ(boots, 1);

  // Cities 2 and 3 were skipped: the next map shows them as passed.
  LiveGameData::Set(data.get());  // the persistence service left with the old scene
  rows.clear();
  BuildMap();
  OpenMap();
  for (int id : {0, 1, 2, 3}) EXPECT_TRUE(rows[static_cast<size_t>(id)]->SoldBadge->activeSelf()) << id;
  EXPECT_FALSE(rows[4]->SoldBadge->activeSelf());
}

// The row sits in slot 8 but asks for city 42. Besides hiding the button it must refuse a direct
// BuyLocation call, which leaves the active city at 0.
TEST_F(CityMap, ARowForACityTheStateLacksOffersNothing) {
  BuildMap();
  rows[8]->Id = 42;
  OpenMap();
  EXPECT_FALSE(BuyShown(8));
  EXPECT_TRUE(Logged("no such city"));
  rows[8]->BuyLocation();
  EXPECT_EQ(data->ActiveCityIndex, 0);
}

}  // namespace
