// The save writer, on its thread and on the frame: the newest state wins, a
// wait sees it on disk, and a process killed at any moment of its saves
// leaves a save (or the backup of the one before) that loads.
#include "game/persistence/save_writer.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <thread>

#include "game/core/default_game_data.h"
#include "game/persistence/save_choice.h"
#include "game/persistence/save_dictionary.h"
#include "game/persistence/save_record_codec.h"
#include "persistence_test_support.h"

using namespace persistence_test;

namespace {

// A whole save whose balance tells which save it is.
std::vector<uint8_t> SaveNumber(int n) {
  static const SaveRecord base = [] {
    SaveRecord r;
    r.dic = SaveDictionary::WriteDataToDictionary(*DefaultGameData::Create(), 0);
    r.TimeStamp = NetDateTime::Now();
    return r;
  }();
  SaveRecord record = base;
  for (auto& [key, value] : record.dic)
    if (key == "CurrentBalance") value = n;
  return SaveRecordCodec::Encode(record).value();
}

double BalanceOf(const SaveRecord& record) {
  for (const auto& [key, value] : record.dic)
    if (key == "CurrentBalance") return value;
  return -1;
}

// The parameter: whether the writer has a thread of its own.
class SaveWriterModes : public ::testing::TestWithParam<bool> {};

}  // namespace

INSTANTIATE_TEST_SUITE_P(Modes, SaveWriterModes, ::testing::Values(true, false),
                         [](const ::testing::TestParamInfo<bool>& mode) {
                           return mode.param ? "OnItsThread" : "OnTheFrame";
                         });

TEST_P(SaveWriterModes, WritesTheNewestStateAndKeepsTheOneBeforeAsBackup) {
  ScratchDir dir;
  const std::string path = dir.File("default_1.5.dat");
  SaveWriter writer(GetParam());
  writer.Submit(path, SaveNumber(1));
  ASSERT_TRUE(writer.Wait());
  for (int n = 2; n <= 50; ++n) writer.Submit(path, SaveNumber(n));
  ASSERT_TRUE(writer.Wait());
  auto saved = SaveRecordCodec::Decode(ReadBytes(path));
  ASSERT_TRUE(saved);
  EXPECT_EQ(BalanceOf(saved.value()), 50);
  auto backup = SaveRecordCodec::Decode(ReadBytes(path + ".bak"));
  ASSERT_TRUE(backup) << "some earlier save is kept as the backup";
  EXPECT_LT(BalanceOf(backup.value()), 50);
  EXPECT_EQ(dir.Names(), (std::vector<std::string>{"default_1.5.dat", "default_1.5.dat.bak"}));
  EXPECT_FALSE(writer.TakeFailure());
}

TEST_P(SaveWriterModes, AFailedWriteIsReportedOnceAndLeavesThePreviousSave) {
  ScratchDir dir;
  const std::string path = dir.File("default_1.5.dat");
  SaveWriter writer(GetParam());
  writer.Submit(path, SaveNumber(1));
  ASSERT_TRUE(writer.Wait());
  writer.Submit(dir.File("missing/default_1.5.dat"), SaveNumber(2));
  writer.SubmitFile(dir.File("prefs.txt"), "a=1\n");  // a write that works does not hide it
  EXPECT_EQ(writer.Wait().error(), SaveError::IoError);
  ASSERT_TRUE(writer.TakeFailure());
  EXPECT_FALSE(writer.TakeFailure());
  EXPECT_TRUE(writer.Wait());
  EXPECT_EQ(BalanceOf(SaveRecordCodec::Decode(ReadBytes(path)).value()), 1);
}

// A child process saves as fast as it can and is killed at a different
// moment each round; the next launch must always find a state to play, never
// an older one than it found before, and no litter growing beside it.
TEST_P(SaveWriterModes, AKillAtAnyMomentLeavesASaveOrItsBackup) {
  ScratchDir dir;
  const std::string path = dir.File("default_1.5.dat");
  double lastSeen = 0;
  int next = 1;
  for (int round = 0; round < 40; ++round) {
    const int first = next;
    int started[2];
    ASSERT_EQ(::pipe(started), 0);
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      ::close(started[0]);
      // A writer of the child's own: the parent's may have been mid-lock at the fork.
      auto* writer = new SaveWriter(GetParam());
      for (int n = first;; ++n) {
        writer->Submit(path, SaveNumber(n));
        if (n % 4 == 0) (void)writer->Wait();
        if (n == first + 3) {
          // The first saves are on disk: from here on any moment may be the kill's,
          // however slowly a loaded machine started the child.
          const char ready = 1;
          (void)!::write(started[1], &ready, 1);
        }
      }
    }
    ::close(started[1]);
    char ready = 0;
    ASSERT_EQ(::read(started[0], &ready, 1), 1) << "round " << round << ": the child never saved";
    ::close(started[0]);
    std::this_thread::sleep_for(std::chrono::microseconds(200 + 397 * round % 5000));
    ::kill(child, SIGKILL);
    ::waitpid(child, nullptr, 0);
    next += 100000;

    const SaveChoice choice = SaveChoice::Make(path, dir.File("default.dat"));
    EXPECT_TRUE(choice.unusable.empty()) << "round " << round << ": " << choice.unusable.front().reason;
    if (choice.source == SaveChoice::Source::None) {
      EXPECT_EQ(lastSeen, 0) << "round " << round << ": the save and its backup both went";
      continue;
    }
    ASSERT_TRUE(choice.source == SaveChoice::Source::Save || choice.source == SaveChoice::Source::Backup);
    const double balance = BalanceOf(choice.record);
    EXPECT_GE(balance, lastSeen) << "round " << round << " went back to an older save";
    lastSeen = balance;
    std::string names;
    for (const std::string& name : dir.Names()) names += name + " ";
    EXPECT_LE(dir.Names().size(), 4u) << "round " << round << ": " << names;
  }
  EXPECT_GT(lastSeen, 0);
}

// Without a thread nothing is left for later: the frame that saves has the
// file on disk and knows how it went.
TEST(SaveWriter, OnTheFrameEachWriteIsDoneWhenSubmitReturns) {
  ScratchDir dir;
  const std::string path = dir.File("default_1.5.dat");
  SaveWriter writer(false);
  writer.Submit(path, SaveNumber(1));
  EXPECT_EQ(BalanceOf(SaveRecordCodec::Decode(ReadBytes(path)).value()), 1);
  ASSERT_TRUE(writer.TakeSaveOutcome().value_or(SaveFailure{SaveError::IoError, "none"}));
  writer.Submit(path, SaveNumber(2));
  EXPECT_EQ(BalanceOf(SaveRecordCodec::Decode(ReadBytes(path + ".bak")).value()), 1);
  writer.SubmitFile(dir.File("prefs.txt"), "a=1\n");
  EXPECT_EQ(ReadBytes(dir.File("prefs.txt")), (std::vector<uint8_t>{'a', '=', '1', '\n'}));
  writer.Submit(dir.File("missing/default_1.5.dat"), SaveNumber(3));
  const std::optional<SaveStatus> failed = writer.TakeSaveOutcome();
  ASSERT_TRUE(failed);
  EXPECT_EQ(failed->error(), SaveError::IoError);
  EXPECT_EQ(writer.Wait().error(), SaveError::IoError);
}
