// The city map as the player meets it: the row of the city the player is in
// is marked, and buying the next city celebrates it before the load.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "engine/prefs.h"
#include "engine/render/renderer.h"
#include "engine/ui/text.h"
#include "game/core/build_index.h"
#include "game/core/game_handler.h"
#include "game/core/live_game_data.h"
#include "game/core/new_game_data_model.h"
#include "support/city_game.h"

namespace {

class CityMapScreen : public depot::testing::CityGame {
 protected:
  // Whether the row of city `id` shows the "you are here" mark.
  static bool Marked(int id) {
    engine::GameObject* row = Named("LocationRow" + std::to_string(id));
    engine::Transform* badge = row ? row->transform().Find("CurrentCityBadge") : nullptr;
    return badge && badge->gameObject()->activeInHierarchy();
  }
  void Shot(const std::string& name) {
    if (const char* keep = std::getenv("DEPOT_SCREENSHOT_DIR"); keep && *keep)
      engine().Service<engine::Renderer>().Screenshot(std::string(keep) + "/" + name + ".png", 540, 960);
  }
};

TEST_F(CityMapScreen, TheMapMarksTheCurrentCityAndBuyingTheNextOneCelebratesBeforeTheLoad) {
  for (const char* language : {"en-US", "zh-CN"}) {
    engine::PlayerPrefs::SetString("language", language);
    engine::PlayerPrefs::SetInt("QustCounter", 10);  // the quests the second city asks for
    OpenCity(0);
    GameHandler::instance->SetBalance(1e12);
    Tap("MapButton");
    ASSERT_TRUE(Shown("MapPanel"));
    EXPECT_TRUE(Marked(0)) << "the city the player is in";
    for (int id = 1; id < 9; ++id) EXPECT_FALSE(Marked(id)) << "row " << id;
    Shot(std::string("map_") + language);

    Tap("BuyLocationButton1");
    ASSERT_TRUE(Shown("CityCelebration")) << "the purchase is celebrated";
    EXPECT_EQ(engine().ActiveScene().buildIndex(), build_index::City(0)) << "before the load";
    EXPECT_EQ(LiveGameData::Get()->ActiveCityIndex, 1) << "the purchase is made already";
    const std::string title = Named("CelebrationTitle")->GetComponent<engine::Text>()->text;
    EXPECT_NE(title.find(language == std::string("en-US") ? "London" : "伦敦"), std::string::npos) << title;
    Seconds(0.6);
    Shot(std::string("celebration_") + language);
    Seconds(3);
    EXPECT_EQ(engine().ActiveScene().buildIndex(), build_index::kBoot);
    Seconds(6);  // the boot screen's minimum time
    ASSERT_EQ(engine().ActiveScene().buildIndex(), build_index::City(1));
    EXPECT_FALSE(Shown("CityCelebration"));
    Tap("MapButton");
    EXPECT_TRUE(Marked(1));
    EXPECT_FALSE(Marked(0));
    Restart();
    depot::testing::RemoveTree(dataDir() + "/userData");  // the next language starts in the first city again
  }
}

}  // namespace
