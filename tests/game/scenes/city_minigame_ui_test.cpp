// The mini-game entries of the city as the game builds them: the first-time
// pointer at the first mini-game's button, and the result panel after a
// visit.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "engine/prefs.h"
#include "engine/render/renderer.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/core/build_index.h"
#include "game/core/date_time.h"
#include "game/minigames/burger_manager.h"
#include "game/minigames/mini_game_after.h"
#include "game/persistence/save_record_codec.h"
#include "game/ui/game_ui.h"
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

// The three buttons tell their games apart: each its own picture, and the
// game's short name on it, in the player's language.
TEST_F(CityMiniGameUi, EachMiniGameButtonShowsWhichGameItOpens) {
  struct Button {
    const char* name;
    const char* icon;
    const char* english;
    const char* chinese;
  };
  const Button buttons[] = {{"BurgerGameButton", "burger", "Burgers", "汉堡"},
                            {"TicketGameButton", "ticket", "Tickets", "售票"},
                            {"ExchangeGameButton", "cash", "Exchange", "兑换"}};
  for (const bool chinese : {false, true}) {
    engine::PlayerPrefs::SetString("language", chinese ? "zh-CN" : "en-US");
    OpenCity(0);
    for (const Button& b : buttons) {
      ASSERT_TRUE(Shown(b.name));
      engine::Transform* icon = Named(b.name)->transform().Find("Face/Icon");
      ASSERT_NE(icon, nullptr) << b.name;
      EXPECT_EQ(icon->gameObject()->GetComponent<engine::Image>()->sprite, b.icon);
      engine::Transform* tab = Named(b.name)->transform().Find("NameTab/Label");
      ASSERT_NE(tab, nullptr) << b.name;
      EXPECT_TRUE(tab->gameObject()->activeInHierarchy());
      EXPECT_EQ(tab->gameObject()->GetComponent<engine::Text>()->text, chinese ? b.chinese : b.english);
    }
    Restart();
  }
}

// A real visit: in through the city's buttons, nine stars won, ten minutes
// in the mini-game, back through its return step. The panel that opens says
// how many stars were won, in either language.
TEST_F(CityMiniGameUi, BackFromAMiniGameTheResultPanelSaysHowManyStarsWereWon) {
  struct Case {
    const char* language;
    const char* expected;
  };
  for (const Case& c : {Case{"en-US", "You got this x9 stars!"}, Case{"zh-CN", "你获得了 x9 颗星！"}}) {
    engine::PlayerPrefs::SetString("language", c.language);
    engine::PlayerPrefs::SetInt("miniGameTutorial", 1);
    OpenCity(0);
    Seconds(30);  // the station earns, so the time away is worth something
    Tap("BurgerGameButton");
    Tap("BurgerPlayButton");
    Frames(3);
    ASSERT_TRUE(BurgerManager::instance) << "the burger counter opened";
    EXPECT_EQ(engine::PlayerPrefs::GetInt("MiniGameSource"), 3);
    engine::PlayerPrefs::SetInt("TicketStarAmount", 9);  // as the star counter leaves it after three fast rounds

    // The city saved as it was left; the visit took ten minutes.
    const std::string save = dataDir() + "/userData/default_1.5.dat";
    auto record = SaveRecordCodec::ReadFile(save);
    ASSERT_TRUE(record);
    DateTime stamp = record->TimeStamp.ToDateTime();
    stamp.Ticks -= static_cast<int64_t>(600 * DateTime::TicksPerSecond);
    record->TimeStamp = NetDateTime::FromDateTime(stamp);
    ASSERT_TRUE(SaveRecordCodec::WriteFile(save, record.value()));

    BurgerManager::instance->SceneLoader();
    Frames(3);
    ASSERT_TRUE(GameUI::instance);
    ASSERT_EQ(GameUI::instance->CurrentState, GameUI::State::After_Mg) << c.language;
    MiniGameAfter* after = Named("After_Mg")->GetComponent<MiniGameAfter>();
    ASSERT_NE(after, nullptr);
    ASSERT_TRUE(after->Description);
    EXPECT_EQ(after->Description->text, c.expected);
    EXPECT_TRUE(Shown("Description"));
    EXPECT_EQ(after->multi, 6);
    const char* keep = std::getenv("DEPOT_SCREENSHOT_DIR");
    const std::string dir = keep && *keep ? std::string(keep) : dataDir();
    EXPECT_TRUE(
        engine().Service<engine::Renderer>().Screenshot(dir + "/mini_game_result_" + c.language + ".png", 540, 960));
    Tap("MiniGameCollectButton");
    EXPECT_EQ(GameUI::instance->CurrentState, GameUI::State::Main);
    Restart();
  }
}

}  // namespace
