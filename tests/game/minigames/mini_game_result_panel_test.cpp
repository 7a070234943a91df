// The result panel built into a city's dialogs: it opens in place of the
// welcome-back dialog after a mini-game, and its collect button pays the
// stars and closes it.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "engine/game_object.h"
#include "engine/input.h"
#include "engine/prefs.h"
#include "engine/render/renderer.h"
#include "engine/ui/button.h"
#include "game/core/build_index.h"
#include "game/core/game_handler.h"
#include "game/minigames/mini_game_after.h"
#include "game/minigames/mini_game_result_panel.h"
#include "game/scenes/game_scenes.h"
#include "game/ui/game_ui.h"
#include "support/test_world.h"

namespace {

using ResultPanelTest = depot::testing::TestWorld;

// Opens the real city scene, builds the result panel into its main canvas and plays the moment of
// coming back from a mini-game. The stored stars, source and ended flag make WelcomeBack open this
// panel, and pressing collect must pay both rewards, close the panel and clear the stored values.
TEST_F(ResultPanelTest, TheCityShowsThePanelAndItsCollectButtonPaysTheStars) {
  engine::Screen::SetSize(540, 960);
  RegisterGameScenes();
  engine().LoadScene(build_index::City(0));
  Seconds(1);
  ASSERT_TRUE(GameUI::instance);
  engine::GameObject* canvas = engine::GameObject::Find("MainScreen");
  ASSERT_NE(canvas, nullptr);
  BuildMiniGameResultPanel(canvas);
  engine::PlayerPrefs::SetInt("TicketStarAmount", 7);
  engine::PlayerPrefs::SetInt("MiniGameSource", 3);
  engine::PlayerPrefs::SetInt("miniGameEnded", 1);
  // The 100 stands for earnings while away. The star panel takes the place of the usual dialog,
  // but this sum is still owed and is paid on collecting.
  GameUI::instance->WelcomeBack(100);
  Seconds(0.6);
  engine::GameObject* panel = engine::GameObject::Find("After_Mg");
  ASSERT_NE(panel, nullptr);
  auto* after = panel->GetComponent<MiniGameAfter>();
  ASSERT_NE(after, nullptr);
  EXPECT_EQ(after->multi, 6);
  const char* keep = std::getenv("DEPOT_SCREENSHOT_DIR");
  const std::string dir = keep && *keep ? std::string(keep) : dataDir();
  EXPECT_TRUE(engine().Service<engine::Renderer>().Screenshot(dir + "/mini_game_result.png", 540, 960));

  const double before = GameHandler::instance->CurrentBalance;
  // Taken before the button is pressed. It is the plain reward; the multiplier of 6 belongs to the
  // advertisement and does not enter the sum below.
  const double stars = after->count;
  // Runs the button's handlers directly, so the result does not depend on where the button lies on
  // the screen.
  engine::GameObject::Find("MiniGameCollectButton")->GetComponent<engine::Button>()->onClick.Invoke();
  Frames(1);
  EXPECT_DOUBLE_EQ(GameHandler::instance->CurrentBalance - before, stars + 100);  // and the time away
  EXPECT_EQ(engine::GameObject::Find("After_Mg"), nullptr);
  EXPECT_EQ(engine::PlayerPrefs::GetInt("MiniGameSource", -1), 0);
  EXPECT_EQ(engine::PlayerPrefs::GetInt("miniGameEnded", -1), 0);
}

}  // namespace
