// The boot scene: first launch, the minimum boot time, the loading bar and
// the city it opens.
#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <optional>

#include "engine/data_dir.h"
#include "engine/prefs.h"
#include "engine/scene_manager.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui.h"
#include "game/core/build_index.h"
#include "game/core/default_game_data.h"
#include "game/core/new_game_data_model.h"
#include "game/persistence/persist_data.h"
#include "game/persistence/persistence_test_support.h"
#include "game/persistence/save_dictionary.h"
#include "game/persistence/save_record_codec.h"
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
  std::string UserData() const { return dataDir() + "/userData"; }
  std::string SavePath() const { return UserData() + "/default_1.5.dat"; }

  // A whole save of a game in `city` with the player at `level`; `activeCity`
  // overrides the stored city value when given.
  void WriteSave(const std::string& path, int city, int level, std::optional<double> activeCity = std::nullopt) {
    auto data = DefaultGameData::Create();
    data->ActiveCityIndex = city;
    data->Player->Level = level;
    SaveRecord record;
    record.TimeStamp = NetDateTime::Now();
    record.dic = SaveDictionary::WriteDataToDictionary(*data, 0);
    for (auto& [key, value] : record.dic)
      if (key == "ActiveCity" && activeCity) value = *activeCity;
    engine::files::CreateDirectories(UserData());
    ASSERT_TRUE(SaveFile::WriteAtomically(path, SaveRecordCodec::Encode(record).value()));
  }
  void WriteBytes(const std::string& path, const std::string& bytes) {
    engine::files::CreateDirectories(UserData());
    std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
  }
  // Boots and waits for the city scene; then back to a scene without
  // persistence, and no files, for the next case.
  void Boot() {
    engine().LoadScene(build_index::kBoot);
    Seconds(5.2);
  }
  void Leave() {
    engine().LoadScene(build_index::kBurger);
    Frames(1);
    (void)PersistData::WaitForSaves();  // the city's save on unload goes before its files
    depot::testing::RemoveTree(UserData());
  }
  int Scene() { return engine().ActiveScene().buildIndex(); }
};

// The boot scene is the game's splash: its title card shows while the bar
// fills over the five seconds, and only then does the city appear.
TEST_F(BootTest, FirstLaunchShowsTheBootScreenForFiveSecondsThenOpensTheFirstCity) {
  engine().LoadScene(build_index::kBoot);
  Frames(2);  // built after the first frame, started in the second
  EXPECT_EQ(Scene(), build_index::kBoot);
  EXPECT_EQ(engine::PlayerPrefs::GetInt("start_level_1"), 1);
  engine::GameObject* card = engine::GameObject::FindIncludingInactive("TitleCard");
  engine::GameObject* bar = engine::GameObject::FindIncludingInactive("LoadingBar");
  ASSERT_NE(card, nullptr);
  ASSERT_NE(bar, nullptr);
  ASSERT_NE(bar->transform().Find("Fill"), nullptr);
  engine::GameObject* fill = bar->transform().Find("Fill")->gameObject();
  EXPECT_TRUE(card->activeInHierarchy());
  const float start = fill->GetComponent<engine::Image>()->fillAmount;
  Seconds(2.5);
  const float halfway = fill->GetComponent<engine::Image>()->fillAmount;
  EXPECT_GT(halfway, start);
  EXPECT_LT(halfway, 1.0f);
  Seconds(2.4);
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
    WriteSave(SavePath(), 0, 1, c.savedCity);
    Boot();
    EXPECT_EQ(Scene(), c.expectedScene) << "saved city " << c.savedCity;
    // The state that loads there is in that very city.
    ASSERT_NE(PersistData::instance.Get(), nullptr);
    EXPECT_EQ(PersistData::instance->GameData->ActiveCityIndex, c.expectedScene - 1) << "saved city " << c.savedCity;
    Leave();
  }
  EXPECT_FALSE(engine::PlayerPrefs::HasKey("start_level_1"));
}

// Whichever files are there, the boot screen opens the city of the game the
// city then loads, and a file that cannot be used is kept aside.
TEST_F(BootTest, OpensTheCityOfTheSaveThatLoads) {
  const std::string legacy = UserData() + "/default.dat";
  const std::string backup = SavePath() + ".bak";
  const std::string peerLegacy = persistence_test::DataPath("peer_legacy_2cities.dat");
  struct Case {
    const char* name;
    std::function<void()> files;
    int city, level;
    std::vector<std::string> keptAside;
  } cases[] = {
      {"a save that reads but lacks keys; its backup",
       [&] {
         SaveRecord record;
         record.TimeStamp = NetDateTime::Now();
         record.dic = {{"ActiveCity", 2}};
         engine::files::CreateDirectories(UserData());
         ASSERT_TRUE(SaveFile::WriteAtomically(SavePath(), SaveRecordCodec::Encode(record).value()));
         WriteSave(backup, 0, 22);
       },
       0,
       22,
       {SavePath()}},
      {"a damaged save; its backup",
       [&] {
         WriteBytes(SavePath(), "not a save");
         WriteSave(backup, 3, 22);
       },
       3,
       22,
       {SavePath()}},
      {"a save; a damaged backup",
       [&] {
         WriteSave(SavePath(), 2, 11);
         WriteBytes(backup, "x");
       },
       2,
       11,
       {}},
      {"a damaged legacy save; a save",
       [&] {
         WriteBytes(legacy, "old");
         WriteSave(SavePath(), 4, 11);
       },
       4,
       11,
       {legacy}},
      {"a legacy save; a save",
       [&] {
         std::string bytes;
         ASSERT_TRUE(engine::files::ReadAll(peerLegacy, bytes));
         WriteBytes(legacy, bytes);
         WriteSave(SavePath(), 4, 11);
       },
       0,
       17,
       {}},
      {"nothing usable",
       [&] {
         WriteBytes(SavePath(), "x");
         WriteBytes(backup, "y");
       },
       0,
       1,
       {SavePath(), backup}},
  };
  for (const Case& c : cases) {
    c.files();
    Boot();
    EXPECT_EQ(Scene(), build_index::City(c.city)) << c.name;
    ASSERT_NE(PersistData::instance.Get(), nullptr) << c.name;
    const NewGameDataModel& data = *PersistData::instance->GameData;
    EXPECT_EQ(data.ActiveCityIndex, c.city) << c.name;
    EXPECT_EQ(data.Player->Level, c.level) << c.name;
    for (const std::string& path : c.keptAside)
      EXPECT_TRUE(engine::files::Exists(path + ".unreadable-1")) << c.name << ": " << path;
    Leave();
  }
}

}  // namespace
