// The main screen's warning that the game is not being saved, in the city as
// the game builds it, with the advertisement network at its normal fill and
// with none (the warning has nothing to do with it, and must not change).
#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <filesystem>

#include "engine/ui/text.h"
#include "game/persistence/save_file.h"
#include "game/persistence/save_writer.h"
#include "support/city_game.h"

namespace {

namespace fs = std::filesystem;

class CitySaveWarningTest : public depot::testing::CityGame, public ::testing::WithParamInterface<float> {
 protected:
  void TearDown() override {
    SaveFile::InjectReadError = nullptr;
    CityGame::TearDown();
  }
  std::string SavePath() const { return dataDir() + "/userData/default_1.5.dat"; }
  size_t Reports(const std::string& fragment) const {
    return static_cast<size_t>(std::count_if(warnings().begin(), warnings().end(), [&](const std::string& line) {
      return line.find(fragment) != std::string::npos;
    }));
  }
  // Runs the game on and lets the save writer finish what it was given, so
  // the files and the warning show what the saves did.
  void Play(double seconds) {
    Seconds(seconds);
    (void)SaveWriter::Shared().Wait();
    Frames(2);  // the outcome is taken in one frame and shown in the next
  }
  static std::string Warning() { return Named("SaveWarningText")->GetComponent<engine::Text>()->text; }
};

// A save that fails (here: a directory stands where the save goes) shows the
// warning until a save succeeds; the log says it once, not at every autosave.
TEST_P(CitySaveWarningTest, AFailingSaveIsShownUntilASaveSucceeds) {
  OpenCity(0, GetParam());
  Play(8.5);
  ASSERT_TRUE(fs::exists(SavePath()));
  EXPECT_FALSE(Shown("SaveWarningPill"));

  fs::remove(SavePath());
  fs::create_directories(SavePath());
  Play(8);
  EXPECT_TRUE(Shown("SaveWarningPill"));
  EXPECT_EQ(Warning(), "Progress not saved: trying again");
  Play(16);  // two more autosaves fail the same way
  EXPECT_TRUE(Shown("SaveWarningPill"));
  EXPECT_EQ(Reports("game not saved"), 1u);

  fs::remove(SavePath());
  Play(8);
  EXPECT_FALSE(Shown("SaveWarningPill"));
  EXPECT_TRUE(fs::is_regular_file(SavePath()));

  // A new reason is told again: a link that leads to itself.
  fs::remove(SavePath());
  fs::create_symlink("default_1.5.dat", SavePath());
  Play(8);
  EXPECT_TRUE(Shown("SaveWarningPill"));
  EXPECT_EQ(Reports("game not saved"), 2u);
}

// A save that cannot be read keeps the warning up for the whole run, since
// nothing of this game is written over it.
TEST_P(CitySaveWarningTest, AnUnreadableSaveIsShownForTheWholeRun) {
  OpenCity(0, GetParam());
  Play(8.5);
  ASSERT_TRUE(fs::exists(SavePath()));
  Restart();
  SaveFile::InjectReadError = [&](const std::string& path) {
    return fs::path(path).lexically_normal() == fs::path(SavePath()).lexically_normal() ? EACCES : 0;
  };
  OpenCity(0, GetParam());
  Frames(2);
  EXPECT_TRUE(Shown("SaveWarningPill"));
  EXPECT_EQ(Warning(), "Save cannot be read: not saving");
  Play(20);
  EXPECT_TRUE(Shown("SaveWarningPill"));
  EXPECT_FALSE(fs::exists(SavePath() + ".unreadable-1"));
}

INSTANTIATE_TEST_SUITE_P(Fill, CitySaveWarningTest, ::testing::Values(0.85f, 0.0f),
                         [](const auto& p) { return p.param == 0.0f ? "NoFill" : "NormalFill"; });

}  // namespace
