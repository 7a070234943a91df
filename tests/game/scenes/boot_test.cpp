// The boot scene: first launch, the minimum boot time and the city it opens.
#include <gtest/gtest.h>

#include "engine/data_dir.h"
#include "engine/prefs.h"
#include "engine/scene_manager.h"
#include "game/persistence/save_record_codec.h"
#include "game/scenes/build_index.h"
#include "game/scenes/game_scenes.h"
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
