// The boot scene: first launch, the minimum boot time, the loading bar and
// the city it opens.
#include <gtest/gtest.h>

#include "engine/data_dir.h"
#include "engine/prefs.h"
#include "engine/scene_manager.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui.h"
#include "game/persistence/save_record_codec.h"
#include "game/scenes/build_index.h"
#include "game/scenes/game_scenes.h"
#include "game/ui/progress_bar.h"
#include "support/test_world.h"

namespace {

class BootTest : public depot::testing::TestWorld {
 protected:
  void SetUp() override {
    TestWorld::SetUp();
    RegisterGameScenes();
  }
  void WriteSaveWithCity(double city) {
    SaveRecord record;
    record.TimeStamp = NetDateTime::Now();
    record.dic = {{"ActiveCity", city}};
    engine::files::CreateDirectories(dataDir() + "/userData");
    ASSERT_TRUE(SaveRecordCodec::WriteFile(dataDir() + "/userData/default_1.5.dat", record));
  }
  int Scene() { return engine().ActiveScene().buildIndex(); }
};

TEST_F(BootTest, FirstLaunchShowsTheBootScreenForFiveSecondsThenOpensTheFirstCity) {
  engine().LoadScene(build_index::kBoot);
  Frames(2);  // built after the first frame, started in the second
  EXPECT_EQ(Scene(), build_index::kBoot);
  EXPECT_EQ(engine::PlayerPrefs::GetInt("start_level_1"), 1);
  Seconds(4.9);
  EXPECT_EQ(Scene(), build_index::kBoot);
  Seconds(0.2);
  EXPECT_EQ(Scene(), build_index::City(0));
}

TEST_F(BootTest, TheLoadingBarFillsWithTheBusOnItsEdge) {
  engine().LoadScene(build_index::kBoot);
  Frames(2);
  engine::UI::RefreshLayout();  // as a drawn frame does
  engine::GameObject* bar = engine::GameObject::Find("LoadingBar");
  ASSERT_NE(bar, nullptr);
  auto* progress = bar->GetComponent<ProgressBar>();
  ASSERT_NE(progress, nullptr);
  auto* fill = progress->content.Get();
  auto* bus = engine::GameObject::Find("BusMarker")->GetComponent<engine::RectTransform>();
  float last = -1;
  for (int step = 0; step < 4; ++step) {
    Seconds(1.2);
    const float width = fill->GetComponent<engine::RectTransform>()->canvasRect().width;
    SCOPED_TRACE(step);
    EXPECT_GT(progress->Progress(), last) << "it keeps filling";
    last = progress->Progress();
    EXPECT_FLOAT_EQ(fill->fillAmount, last);
    EXPECT_NEAR(bus->anchoredPosition().x, (last - 0.5f) * width, 1e-3f);
    EXPECT_FLOAT_EQ(bus->anchoredPosition().y, 0);
  }
  EXPECT_GT(last, 0.95f);
  EXPECT_LE(last, 1.0f);
}

TEST_F(BootTest, OpensTheSavedCityKeptWithinTheCatalogue) {
  struct Case {
    double savedCity;
    int expectedScene;
  };
  for (Case c : {Case{3, 4}, Case{3.7, 4}, Case{0, 1}, Case{-5, 1}, Case{8, 9}, Case{9, 9}, Case{99, 9}}) {
    WriteSaveWithCity(c.savedCity);
    engine().LoadScene(build_index::kBoot);
    Seconds(5.2);
    EXPECT_EQ(Scene(), c.expectedScene) << "saved city " << c.savedCity;
    // Back to a neutral scene for the next case, which rewrites the file.
    engine().LoadScene(build_index::kBurger);
    Frames(1);
  }
  EXPECT_FALSE(engine::PlayerPrefs::HasKey("start_level_1"));
}

}  // namespace
