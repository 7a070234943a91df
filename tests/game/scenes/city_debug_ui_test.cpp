// The debug panel: in the city only when the game runs with --debug, opened
// by taps on its corner button, and its operations through their buttons.
#include "game/scenes/city_debug_ui.h"

#include <gtest/gtest.h>

#include <fstream>

#include "engine/data_dir.h"
#include "engine/engine.h"
#include "engine/prefs.h"
#include "game/core/build_index.h"
#include "game/core/cheat_button.h"
#include "game/core/default_game_data.h"
#include "game/core/game_handler.h"
#include "game/core/new_game_data_model.h"
#include "game/persistence/persist_data.h"
#include "game/persistence/save_choice.h"
#include "game/persistence/save_dictionary.h"
#include "game/persistence/save_record_codec.h"
#include "game/scenes/game_scenes.h"
#include "support/city_game.h"

namespace {

// Drives the debug panel through its buttons and checks the wallet, the player's level, the active
// scene and the files on disk. The panel exists only in a city opened through
// OpenCityWithDebugPanel, and three taps on the corner button are needed before its own buttons
// can be used. Saves and preferences outlive a scene, so the reset test writes an old game to disk
// before opening the city, then checks memory and disk both after the reset and after a restart.
class DebugPanel : public depot::testing::CityGame {
 protected:
  // Expects a closed panel, whose tap count starts from zero. The ASSERT leaves only this helper,
  // not the test that called it.
  void OpenPanel() {
    for (int i = 0; i < 3; ++i) Tap("CheatButton");
    ASSERT_TRUE(Shown("CheatPanel"));
  }
  // Fetched on every call, because a reset or restart replaces the running game and a kept
  // reference could dangle.
  static GameHandler& Wallet() { return *GameHandler::instance.Get(); }
  static NewGameDataModel& Data() { return *PersistData::instance->GameData; }
  int Scene() { return engine().ActiveScene().buildIndex(); }
  std::string UserData() const { return engine::DataDir::Path() + "/userData"; }
};

TEST_F(DebugPanel, ANormalGameHasNone) {
  for (float fill : {0.85f, 0.0f}) {
    OpenCity(0, fill);
    EXPECT_EQ(Named("CheatButton"), nullptr);
    EXPECT_EQ(Named("CheatPanel"), nullptr);
    // Passing true includes inactive objects, so a button that is merely hidden would fail too.
    EXPECT_TRUE(engine::FindObjectsOfType<CheatButton>(true).empty());
  }
}

TEST_F(DebugPanel, OpensOnTheThirdTapAndItsButtonsPay) {
  OpenCityWithDebugPanel(0, 0.0f);
  EXPECT_FALSE(Shown("CheatPanel"));
  Tap("CheatButton");
  Tap("CheatButton");
  EXPECT_FALSE(Shown("CheatPanel"));
  Tap("CheatButton");
  EXPECT_TRUE(Shown("CheatPanel"));

  const int level = Data().Player->Level;
  const double balance = Wallet().CurrentBalance;
  // Worked out before the tap from the current profit: 2 a second would make 3600.
  const double halfHour = Wallet().ProfitPerSecond() * 60 * 30;
  // With no profit the next balance check would pass even if the button paid nothing.
  ASSERT_GT(halfHour, 0);
  Tap("CHEAT_SmallMoney");
  EXPECT_GE(Wallet().CurrentBalance, balance + halfHour);
  // Gems are compared exactly, since only the buttons bring any here: 25, then 50 more for 75,
  // then 125 more for 200. Coins get a lower bound because the city keeps earning.
  EXPECT_EQ(Wallet().CurrentGemBalance, 25);
  Tap("CHEAT_AddGem");
  EXPECT_EQ(Wallet().CurrentGemBalance, 75);
  Tap("CHEAT_BigMoney");
  EXPECT_GE(Wallet().CurrentBalance, 3.56e30);
  EXPECT_EQ(Wallet().CurrentGemBalance, 200);
  Tap("CHEAT_5LevelUps");
  EXPECT_GE(Data().Player->Level, level + 5);

  Tap("CheatPanelClose");
  EXPECT_FALSE(Shown("CheatPanel"));
  Tap("CheatButton");
  // One tap after closing must not be enough; were the count kept at three, the panel would open
  // here.
  EXPECT_FALSE(Shown("CheatPanel")) << "the count starts again";
}

TEST_F(DebugPanel, ItsButtonsOpenTheMiniGamesAndTheFirstCity) {
  const struct {
    const char* button;
    int scene;
  } cases[] = {{"CHEAT_NextCitty", build_index::kBurger},
               {"CHEAT_NextCitty2", build_index::kTicket},
               {"CHEAT_NextCitty3", build_index::kExchange},
               {"CHEAT_OldCitty", build_index::City(0)}};
  for (const auto& c : cases) {
    // Every round starts in the city of index 2, so the button for the first city has to change
    // the scene as well.
    OpenCityWithDebugPanel(2);
    OpenPanel();
    Tap(c.button);
    Frames(2);
    EXPECT_EQ(Scene(), c.scene) << c.button;
  }
}

// A reset starts a new game for good: nothing of the old one comes back,
// neither on the boot that follows nor on the next launch, and files the
// player did not ask to reset stay.
TEST_F(DebugPanel, ResetStartsANewGameForGood) {
  // Each value differs from a new game's, so anything that survives the reset is noticed.
  auto played = DefaultGameData::Create();
  played->ActiveCityIndex = 3;
  played->Player->Level = 12;
  played->CurrentBalance = 1e9;
  played->Cities[3]->IsUnlocked = true;
  SaveRecord record;
  record.TimeStamp = NetDateTime::Now();
  record.dic = SaveDictionary::WriteDataToDictionary(*played, 40);
  ASSERT_TRUE(engine::files::CreateDirectories(UserData()));
  const std::string save = UserData() + "/default_1.5.dat";
  ASSERT_TRUE(SaveRecordCodec::WriteFile(save, record));
  ASSERT_TRUE(SaveRecordCodec::WriteFile(save, record));  // the first becomes the backup
  const std::string keptAside = save + ".unreadable-1";
  { std::ofstream(keptAside) << "an old damaged save"; }
  engine::PlayerPrefs::SetInt("ActiveQuest", 4);

  OpenCityWithDebugPanel(3);
  // Proves that the old save was really loaded; otherwise the checks after the reset would pass
  // without having tested anything.
  ASSERT_EQ(Data().Player->Level, 12);
  Seconds(8.1);  // a save of the running game, with its own backup
  ASSERT_TRUE(engine::files::Exists(save + ".bak"));
  OpenPanel();
  Tap("CHEAT_ResetData");
  Seconds(5.5);  // the boot screen, then the city it opens

  const auto fresh = DefaultGameData::Create();
  auto expectNewGame = [&](const char* when) {
    EXPECT_EQ(Scene(), build_index::City(0)) << when;
    // Checked first because Data() dereferences the instance. A failure leaves only the lambda.
    ASSERT_NE(PersistData::instance.Get(), nullptr) << when;
    EXPECT_EQ(Data().ActiveCityIndex, 0) << when;
    EXPECT_EQ(Data().Player->Level, fresh->Player->Level) << when;
    EXPECT_FALSE(Data().Cities[3]->IsUnlocked) << when;
    EXPECT_NEAR(Wallet().CurrentBalance, fresh->CurrentBalance, 1.0) << when;  // a few seconds away pay a little
    EXPECT_EQ(Wallet().CurrentGemBalance, 0) << when;
    // Only the old value is ruled out, as the new game may have set a quest number of its own.
    EXPECT_NE(engine::PlayerPrefs::GetInt("ActiveQuest", 0), 4) << when;
    // The disk is checked as well as the running game: a level 12 left in a file could come back
    // on a later launch. Having no save yet is accepted.
    const SaveChoice onDisk = SaveChoice::Make(save, UserData() + "/default.dat");
    if (onDisk.GameData) {
      EXPECT_EQ(onDisk.GameData->Player->Level, fresh->Player->Level) << when;
    }
    EXPECT_TRUE(engine::files::Exists(keptAside)) << when;
  };
  expectNewGame("after the reset");

  // Long enough for the new game to save itself, so the restart also meets what was written after
  // the reset.
  Seconds(8.1);
  Restart();
  // The scenes are registered again after the restart, before the boot scene is loaded by its
  // index.
  RegisterGameScenes({.debugPanel = true});
  engine().LoadScene(build_index::kBoot);
  Seconds(5.5);
  expectNewGame("on the next launch");
}

}  // namespace
