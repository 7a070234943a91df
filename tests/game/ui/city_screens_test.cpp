// The main screen of a city drawn offscreen: the HUD, each upgrade tab, the
// purchase overview and the welcome-back dialog render. With
// DEPOT_SCREENSHOT_DIR set the pictures are kept there for a look.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "engine/game_object.h"
#include "engine/input.h"
#include "engine/render/renderer.h"
#include "engine/ui/scroll_rect.h"
#include "game/core/build_index.h"
#include "game/progression/upgrades_manager.h"
#include "game/scenes/game_scenes.h"
#include "game/ui/game_ui.h"
#include "game/ui/upgrade_tabs.h"
#include "support/test_world.h"

namespace {

// Loads a whole city scene, walks through its tabs and dialogs, and after each change lets the
// scene run briefly before rendering it to a PNG. A picture passes when the renderer reports
// success and the file is larger than 1000 bytes; its content is not compared with anything.
class CityScreensTest : public depot::testing::TestWorld {
 protected:
  std::string Shot(const std::string& name) {
    const char* keep = std::getenv("DEPOT_SCREENSHOT_DIR");
    // An empty variable counts as unset, and the pictures then go to the test's data directory.
    const std::string dir = keep && *keep ? std::string(keep) : dataDir();
    const std::string path = dir + "/" + name + ".png";
    EXPECT_TRUE(engine().Service<engine::Renderer>().Screenshot(path, 540, 960)) << path;
    EXPECT_GT(std::filesystem::file_size(path), 1000u) << path;
    return path;
  }
};

TEST_F(CityScreensTest, TheMainScreenAndEveryUpgradeTabRender) {
  // The same size as the pictures taken in Shot, so layout and image agree.
  engine::Screen::SetSize(540, 960);
  RegisterGameScenes();
  engine().LoadScene(build_index::City(0));
  Seconds(3);
  Shot("main_screen");

  // One building stands, so a built card shows too.
  ASSERT_TRUE(UpgradesManager::instance);
  UpgradesManager::instance->Unlock(Purchase::FoodStall);
  auto* tabs = engine::FindObjectOfType<UpgradeTabs>();
  ASSERT_NE(tabs, nullptr);
  const char* names[] = {"station_tab", "bus_tab", "crowd_tab"};
  for (int32_t tab = 0; tab < 3; ++tab) {
    tabs->Open(tab);
    Seconds(0.5);
    // Checks that the tab's panel can be found before its picture is taken, as the size check
    // alone would not notice a wrong tab.
    ASSERT_NE(engine::GameObject::Find(tab == 0 ? "StationPanel" : (tab == 1 ? "BusPanel" : "CrowdPanel")), nullptr);
    Shot(names[tab]);
  }
  // The loop ended on tab 2, so the station panel is opened again before its list is scrolled.
  tabs->Open(0);
  engine::GameObject::Find("StationPanel")
      ->GetComponentInChildren<engine::ScrollRect>()
      ->SetVerticalNormalizedPosition(0);
  Seconds(0.5);
  Shot("station_tab_scrolled");
  tabs->Close();
  GameUI::instance->OpenDialogPanel(GameUI::State::Build);
  Seconds(0.5);
  Shot("overview_dialog");
  GameUI::instance->OpenDialogPanel(GameUI::State::ProfitBoostPanel);
  Seconds(0.5);
  Shot("profit_boost_dialog");
  GameUI::instance->WelcomeBack(1234);
  Seconds(0.5);
  Shot("welcome_back_dialog");
}

}  // namespace
