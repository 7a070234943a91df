// The buildings of the purchase table bought as a player buys them: a tap on
// each row's card in the city as the game builds it, at the network's normal
// fill and with none. Each building stands in the city, is paid at its price,
// its offer ends with its last stage, and all of it survives a restart.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "engine/prefs.h"
#include "engine/ui/scroll_rect.h"
#include "engine/ui/ui.h"
#include "game/core/game_handler.h"
#include "game/core/new_city_model.h"
#include "game/progression/purchase.h"
#include "game/progression/upgrades_manager.h"
#include "support/city_game.h"

namespace {

const char* TabOf(PurchaseTab tab) {
  switch (tab) {
    case PurchaseTab::Station:
      return "StationTab";
    case PurchaseTab::Bus:
      return "BusTab";
    case PurchaseTab::Crowd:
      return "CrowdTab";
  }
  return "";
}
const char* PanelOf(PurchaseTab tab) {
  switch (tab) {
    case PurchaseTab::Station:
      return "StationPanel";
    case PurchaseTab::Bus:
      return "BusPanel";
    case PurchaseTab::Crowd:
      return "CrowdPanel";
  }
  return "";
}

// The advertisement network's fill: its normal one, or none at all.
class CityPurchases : public depot::testing::CityGame, public ::testing::WithParamInterface<std::optional<float>> {
 protected:
  void SetUp() override {
    CityGame::SetUp();
    // A player past the guided tutorial, whose pop-ups would cover the sheet.
    engine::PlayerPrefs::SetInt("state", 10);
  }

  static NewCityModel& City() { return *UpgradesManager::ActiveCity(); }
  static double Balance() { return GameHandler::instance->CurrentBalance; }

  // Opens the row's panel and drags its list to the end, where the
  // buildings' cards are.
  void ShowCard(const PurchaseRow& row) {
    Tap(TabOf(row.tab));
    Named(PanelOf(row.tab))->GetComponentInChildren<engine::ScrollRect>()->SetVerticalNormalizedPosition(0);
    engine::UI::RefreshLayout();
    Frames(1);
  }

  void ExpectStands(const PurchaseRow& row) {
    for (size_t i = 0; i < purchases::StageCount(row); ++i) {
      const BuildingStage& stage = row.stages[i];
      EXPECT_TRUE((City().*stage.model)->IsUnlocked) << stage.built;
      EXPECT_TRUE(Shown(stage.built)) << stage.built;
      if (stage.concrete) {
        EXPECT_FALSE(Shown(stage.concrete)) << stage.concrete;
      }
    }
    EXPECT_FALSE(Shown(std::string(row.name) + "BuyButton"));
    EXPECT_FALSE(Shown(std::string(row.name) + "BuyButton2"));
  }
};

TEST_P(CityPurchases, EveryBuildingIsBoughtByATapOnItsCardAndStandsAfterARestart) {
  OpenCity(0, GetParam());
  Tap("StationPanelButton");
  for (const PurchaseRow& row : purchases::All()) {
    if (row.rule != PurchaseRule::Building) continue;
    SCOPED_TRACE(row.name);
    ShowCard(row);
    const std::string button = std::string(row.name) + "BuyButton";
    for (size_t i = 0; i < purchases::StageCount(row); ++i) {
      const BuildingStage& stage = row.stages[i];
      ASSERT_FALSE((City().*stage.model)->IsUnlocked);
      EXPECT_FALSE(Shown(stage.built));
      // Half as much again as the price, so the charge shows exactly.
      const double price = (City().*stage.model)->Cost;
      GameHandler::instance->SetBalance(price * 1.5);
      Tap(button);
      EXPECT_EQ(Balance(), price * 1.5 - price) << stage.built;
      EXPECT_TRUE(Shown(stage.built));
      if (i + 1 < purchases::StageCount(row)) {
        EXPECT_TRUE(Shown(button)) << "the next stage is offered";
      }
    }
    ExpectStands(row);
  }
  Seconds(9);  // the game's own periodic save
  Restart();
  OpenCity(0, GetParam());
  for (const PurchaseRow& row : purchases::All()) {
    if (row.rule != PurchaseRule::Building) continue;
    SCOPED_TRACE(row.name);
    ExpectStands(row);
  }
}

INSTANTIATE_TEST_SUITE_P(Fill, CityPurchases, ::testing::Values(std::nullopt, std::optional<float>(0.0f)),
                         [](const auto& fill) { return fill.param ? "NoFill" : "NormalFill"; });

}  // namespace
