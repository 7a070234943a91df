// The persistence service when save files are there but cannot be read, and
// when a loaded save holds values far outside their ranges. Read errors are
// injected through the file layer, since tests may run as a user whom file
// permissions do not stop; one test drops to an unprivileged user for real.
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <cerrno>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <limits>

#include "engine/data_dir.h"
#include "game/core/default_game_data.h"
#include "game/core/game_handler.h"
#include "game/persistence/persist_data.h"
#include "game/persistence/save_choice.h"
#include "game/persistence/save_dictionary.h"
#include "game/persistence/save_file.h"
#include "game/persistence/save_record_codec.h"
#include "game/ui/game_ui.h"
#include "persistence_test_support.h"
#include "support/test_world.h"

namespace {

namespace fs = std::filesystem;

class PersistDataReadErrorTest : public depot::testing::TestWorld {
 protected:
  void TearDown() override {
    SaveFile::InjectReadError = nullptr;
    TestWorld::TearDown();
  }
  std::string SavePath() const { return dataDir() + "/userData/default_1.5.dat"; }
  std::string BackupPath() const { return SavePath() + ".bak"; }

  PersistData* StartCity() {
    engine::GameObject::Create("GameManager")->AddComponent<GameHandler>();
    engine::GameObject::Create("GameUI")->AddComponent<GameUI>();
    return engine::GameObject::Create("PersistData")->AddComponent<PersistData>();
  }
  void WriteSave(NewGameDataModel& data, double secondsAgo) {
    persistence_test::WriteSaveAgo(SavePath(), data, secondsAgo);
  }
  // A save at ticket level 9 whose backup is at level 4.
  void WriteSaveAndBackup() {
    auto data = DefaultGameData::Create();
    data->Cities[0]->Bus->TicketLevel = 4;
    WriteSave(*data, 0);
    data->Cities[0]->Bus->TicketLevel = 9;
    WriteSave(*data, 0);
  }
  // The service names its files with a doubled slash; the same file either way.
  static bool Same(const std::string& a, const std::string& b) {
    return fs::path(a).lexically_normal() == fs::path(b).lexically_normal();
  }
  static std::string Bytes(const std::string& path) {
    std::string out;
    engine::files::ReadAll(path, out);
    return out;
  }
  bool AnythingKeptAside() const {
    for (const auto& entry : fs::directory_iterator(dataDir() + "/userData"))
      if (entry.path().string().find(".unreadable-") != std::string::npos) return true;
    return false;
  }
};

TEST_F(PersistDataReadErrorTest, ASaveThatCannotBeReadIsLeftInPlaceAndNeverWrittenOver) {
  for (const int err : {EACCES, EIO, EMFILE}) {
    SCOPED_TRACE(std::strerror(err));
    WriteSaveAndBackup();
    const std::string save = Bytes(SavePath()), backup = Bytes(BackupPath());
    SaveFile::InjectReadError = [&](const std::string& path) {
      return Same(path, SavePath()) || Same(path, BackupPath()) ? err : 0;
    };
    PersistData* p = StartCity();
    EXPECT_EQ(p->GameData->Cities[0]->Bus->TicketLevel, 1);  // a game to play, not the player's
    EXPECT_EQ(p->saveProblem(), PersistData::SaveProblem::FileUnreadable);
    EXPECT_TRUE(Logged("save cannot be read"));
    EXPECT_FALSE(p->Save());
    Seconds(17);  // two autosaves
    EXPECT_TRUE(Bytes(SavePath()) == save);
    EXPECT_TRUE(Bytes(BackupPath()) == backup);
    EXPECT_FALSE(AnythingKeptAside());

    // Readable again, the next start plays the player's game.
    SaveFile::InjectReadError = nullptr;
    Restart();
    p = StartCity();
    EXPECT_EQ(p->GameData->Cities[0]->Bus->TicketLevel, 9);
    EXPECT_EQ(p->saveProblem(), PersistData::SaveProblem::None);
    Restart();
  }
}

// The backup plays while the newer save cannot be read, and neither is
// written: a save would turn the unread file into the backup.
TEST_F(PersistDataReadErrorTest, WithOnlyTheSaveUnreadableTheBackupPlaysUnsaved) {
  WriteSaveAndBackup();
  const std::string save = Bytes(SavePath()), backup = Bytes(BackupPath());
  SaveFile::InjectReadError = [&](const std::string& path) { return Same(path, SavePath()) ? EIO : 0; };
  PersistData* p = StartCity();
  EXPECT_EQ(p->GameData->Cities[0]->Bus->TicketLevel, 4);
  EXPECT_EQ(p->saveProblem(), PersistData::SaveProblem::FileUnreadable);
  Seconds(9);
  EXPECT_TRUE(Bytes(SavePath()) == save);
  EXPECT_TRUE(Bytes(BackupPath()) == backup);
  EXPECT_FALSE(AnythingKeptAside());
}

// Real permissions, read by an unprivileged user: a child process drops to
// "nobody" when it runs as root, and makes the choice a launch makes.
TEST_F(PersistDataReadErrorTest, AFileWithoutReadPermissionIsUnreadableNotCorrupt) {
  WriteSaveAndBackup();
  // The way to the files is open to everyone; only the files are not.
  ASSERT_EQ(::chmod(dataDir().c_str(), 0711), 0);
  ASSERT_EQ(::chmod((dataDir() + "/userData").c_str(), 0711), 0);
  ASSERT_EQ(::chmod(SavePath().c_str(), 0), 0);
  ASSERT_EQ(::chmod(BackupPath().c_str(), 0), 0);
  constexpr int kChoseNothing = 0, kCouldNotDrop = 10, kReadAnyway = 11, kOther = 12;
  const pid_t child = ::fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    if (::geteuid() == 0 && (::setgid(65534) != 0 || ::setuid(65534) != 0)) ::_exit(kCouldNotDrop);
    const SaveChoice choice = SaveChoice::Make(SavePath(), dataDir() + "/userData/default.dat");
    if (choice.source != SaveChoice::Source::None) ::_exit(kReadAnyway);
    ::_exit(choice.unreadable.size() == 2 && choice.unusable.empty() ? kChoseNothing : kOther);
  }
  int status = 0;
  ASSERT_EQ(::waitpid(child, &status, 0), child);
  ::chmod(SavePath().c_str(), 0644);
  ::chmod(BackupPath().c_str(), 0644);
  ASSERT_TRUE(WIFEXITED(status));
  if (WEXITSTATUS(status) == kCouldNotDrop) GTEST_SKIP() << "cannot drop to an unprivileged user here";
  if (WEXITSTATUS(status) == kReadAnyway) GTEST_SKIP() << "this user reads files without permission";
  EXPECT_EQ(WEXITSTATUS(status), kChoseNothing);
}

// An edited save cannot pay more than the offline cap: a profit boost of NaN
// or of 1e30 seconds, a year away, pays as a save with at most 12 hours of
// boost, and what is saved back is in range.
TEST_F(PersistDataReadErrorTest, AnEditedBoostNeverPaysBeyondTheCap) {
  const struct {
    float boost;
    double boostedSeconds;
  } cases[] = {{std::numeric_limits<float>::quiet_NaN(), 0}, {1e30f, 43200}, {43200, 43200}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.boost);
    auto data = DefaultGameData::Create();
    data->Boosts->ProfitBoostDuration = c.boost;
    WriteSave(*data, 365.0 * 86400);
    PersistData* p = StartCity();
    GameUI* ui = GameUI::instance.Get();
    ASSERT_TRUE(ui && ui->CurrentState == GameUI::State::WelcomeBackPanel);
    const double expected =
        GameHandler::instance->ProfitPerSecond() * (c.boostedSeconds + 14400) * static_cast<double>(0.02f);
    EXPECT_NEAR(ui->offlineReward, expected, expected * 1e-6);
    EXPECT_EQ(p->GameData->Boosts->ProfitBoostDuration, 0.0f);
    ASSERT_TRUE(p->Save());
    auto record = SaveRecordCodec::ReadFile(SavePath());
    ASSERT_TRUE(record);
    EXPECT_EQ(*record->Find("ProfitBoostDuration"), 0.0);
    Restart();
  }
  EXPECT_TRUE(Logged("brought into range: ProfitBoostDuration"));
}

}  // namespace
