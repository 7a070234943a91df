// The burger counter drawn offscreen while a customer walks in, waits at the
// till with the countdown running, and after a few placements. With
// DEPOT_SCREENSHOT_DIR set the pictures are kept there for a look.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "engine/game_object.h"
#include "engine/input.h"
#include "engine/prefs.h"
#include "engine/render/renderer.h"
#include "game/core/build_index.h"
#include "game/minigames/burger_manager.h"
#include "game/minigames/star_panel_controller.h"
#include "game/scenes/game_scenes.h"
#include "support/test_world.h"

namespace {

class BurgerSceneTest : public depot::testing::TestWorld {
 protected:
  void Shot(const std::string& name) {
    const char* keep = std::getenv("DEPOT_SCREENSHOT_DIR");
    const std::string dir = keep && *keep ? std::string(keep) : dataDir();
    const std::string path = dir + "/" + name + ".png";
    EXPECT_TRUE(engine().Service<engine::Renderer>().Screenshot(path, 540, 960)) << path;
    EXPECT_GT(std::filesystem::file_size(path), 1000u) << path;
  }
};

TEST_F(BurgerSceneTest, TheCounterRendersThroughAnOrder) {
  engine::Screen::SetSize(540, 960);
  engine::PlayerPrefs::SetInt("HamburgerTutorial", 1);
  engine::PlayerPrefs::SetInt("BurgerLevel", 7);
  RegisterGameScenes();
  engine().LoadScene(build_index::kBurger);
  Seconds(1.0);
  Shot("burger_walk_in");
  Seconds(4.5);
  ASSERT_TRUE(BurgerManager::instance);
  EXPECT_TRUE(BurgerManager::instance->OrderOpen());
  Shot("burger_order");
  BurgerManager::instance->Clicked(IngredientBin::Bread);
  BurgerManager::instance->Clicked(IngredientBin::Meat);
  BurgerManager::instance->Clicked(IngredientBin::Onion);
  BurgerManager::instance->Clicked(IngredientBin::Cheese);
  Seconds(0.5);
  Shot("burger_building");
  BurgerManager::instance->Clicked(IngredientBin::Bread);
  Seconds(1.5);
  Shot("burger_served");
  // The last order of the visit ends on the end panel.
  BurgerManager::roundsLeft = 1;
  Seconds(6);
  Shot("burger_end");
}

TEST_F(BurgerSceneTest, TheFirstVisitShowsTheTutorialHand) {
  engine::Screen::SetSize(540, 960);
  RegisterGameScenes();
  engine().LoadScene(build_index::kBurger);
  Seconds(2.5);
  ASSERT_NE(engine::GameObject::FindWithTag("TutorialHand"), nullptr);
  Shot("burger_tutorial");
}

}  // namespace
