// The mini-game entries of the city as the game builds them: the first-time
// pointer at the first mini-game's button.
#include <gtest/gtest.h>

#include "engine/prefs.h"
#include "game/scenes/build_index.h"
#include "support/city_game.h"

namespace {

class CityMiniGameUi : public depot::testing::CityGame {};

TEST_F(CityMiniGameUi, TheFirstTimePointerShowsUntilTheDialogIsOpenedOnceAndThenForGood) {
  OpenCity(0);
  Frames(1);
  EXPECT_TRUE(Shown("MiniGamePointer")) << "a new player is pointed at the mini-game";
  Seconds(3);
  EXPECT_TRUE(Shown("MiniGamePointer")) << "it waits for the player";
  Tap("BurgerGameButton");
  EXPECT_TRUE(Shown("Mg_FastFood"));
  EXPECT_FALSE(Shown("MiniGamePointer"));
  EXPECT_EQ(engine::PlayerPrefs::GetInt("miniGameTutorial"), 1);

  // Seen once, it never comes back: not in this city, nor after a restart.
  engine().LoadScene(build_index::City(0));
  Frames(3);
  EXPECT_FALSE(Shown("MiniGamePointer"));
  engine::PlayerPrefs::Save();
  Restart();
  OpenCity(0);
  Seconds(1);
  EXPECT_FALSE(Shown("MiniGamePointer"));
}

}  // namespace
