/*
 * Tests the preference store through the public calls and through its file on disk. Most tests
 * write values or plant a file, restart the engine so that the store is read again, and then look
 * at the values, the log and the files left behind. The last one follows the revision number that
 * tells readers when the store has changed.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <limits>

#include "engine/prefs.h"
#include "engine/src/core/prefs_store.h"
#include "support/test_world.h"

namespace {

class PrefsTest : public depot::testing::TestWorld {};

TEST_F(PrefsTest, TypedValuesSurviveARestart) {
  engine::PlayerPrefs::SetInt("start_level_1", 1);
  engine::PlayerPrefs::SetFloat("ProfitTime", 12.5f);
  // The file puts tabs between fields and ends entries with a newline, so these characters and the
  // backslash must survive being written inside a value.
  engine::PlayerPrefs::SetString("language", "tab\there\nnewline \\ slash");
  ASSERT_TRUE(engine::PlayerPrefs::Save());
  // Only what Save wrote can come back after this.
  Restart();
  EXPECT_EQ(engine::PlayerPrefs::GetInt("start_level_1"), 1);
  EXPECT_EQ(engine::PlayerPrefs::GetFloat("ProfitTime"), 12.5f);
  EXPECT_EQ(engine::PlayerPrefs::GetString("language"), "tab\there\nnewline \\ slash");
  // Another type, or a missing key, reads as the default.
  EXPECT_EQ(engine::PlayerPrefs::GetInt("ProfitTime", -1), -1);
  EXPECT_EQ(engine::PlayerPrefs::GetFloat("missing", 3.0f), 3.0f);
  engine::PlayerPrefs::DeleteKey("start_level_1");
  EXPECT_FALSE(engine::PlayerPrefs::HasKey("start_level_1"));
}

TEST_F(PrefsTest, UnreadableFileIsKeptAsideAndStoreStartsEmpty) {
  const std::string path = dataDir() + "/prefs.txt";
  { std::ofstream(path) << "garbage\x01\x02"; }
  // The braces above close the stream, so the bytes are on disk before the store reads them.
  Restart();
  EXPECT_FALSE(engine::PlayerPrefs::HasKey("x"));
  EXPECT_TRUE(Logged("could not be read"));
  EXPECT_TRUE(std::filesystem::exists(path + ".unreadable-1"));
  // With the bad file moved aside the store must work as usual, saving included.
  engine::PlayerPrefs::SetInt("x", 2);
  EXPECT_TRUE(engine::PlayerPrefs::Save());
}

}  // namespace

namespace {

// The same limit holds both ways: what the store would not read back, it
// does not write, and a file over it is kept aside unread.
TEST_F(PrefsTest, FileOverTheSizeLimitIsKeptAsideAndNeverWritten) {
  const std::string path = dataDir() + "/prefs.txt";
  engine::PlayerPrefs::SetString("language", "en");
  ASSERT_TRUE(engine::PlayerPrefs::Save());
  // The value alone fills the limit, so with the header and the key the file is over it.
  engine::PlayerPrefs::SetString("language", std::string(engine::PrefsStore::kMaxBytes, 'x'));
  EXPECT_FALSE(engine::PlayerPrefs::Save());
  EXPECT_TRUE(Logged("over the limit"));
  // The refused save left the earlier small file in place and did not cut it short.
  EXPECT_LT(std::filesystem::file_size(path), 100u);

  { std::ofstream(path) << "depot-prefs 1\ns\tlanguage\t" << std::string(engine::PrefsStore::kMaxBytes, 'y') << "\n"; }
  Restart();
  EXPECT_FALSE(engine::PlayerPrefs::HasKey("language"));
  EXPECT_TRUE(Logged("larger than the limit"));
  EXPECT_TRUE(std::filesystem::exists(path + ".unreadable-1"));
}

}  // namespace

namespace {

// Readers that keep a value until the store changes rely on every writer
// moving the number on and on no reader doing so.
TEST_F(PrefsTest, RevisionMovesOnWithEveryChangeAndOnlyThen) {
  using engine::PlayerPrefs;
  // The rows run in order on one store: DeleteKey has an "a" to remove because SetInt came before
  // it. Setting the same value again also counts as a change.
  const struct {
    const char* what;
    void (*change)();
  } changes[] = {
      {"SetInt", [] { PlayerPrefs::SetInt("a", 1); }},
      {"SetInt, same value", [] { PlayerPrefs::SetInt("a", 1); }},
      {"SetFloat", [] { PlayerPrefs::SetFloat("b", 2.5f); }},
      {"SetString", [] { PlayerPrefs::SetString("c", "x"); }},
      {"DeleteKey", [] { PlayerPrefs::DeleteKey("a"); }},
      {"DeleteAll", [] { PlayerPrefs::DeleteAll(); }},
  };
  for (const auto& c : changes) {
    const uint64_t before = PlayerPrefs::Revision();
    // Zero is never a revision here, so a reader can use it for "nothing read yet".
    EXPECT_NE(before, 0u);
    c.change();
    EXPECT_NE(PlayerPrefs::Revision(), before) << c.what;
  }
  PlayerPrefs::SetInt("a", 3);
  const uint64_t still = PlayerPrefs::Revision();
  // Reads, also those asking for the wrong type, and Save must leave the number as it was.
  EXPECT_EQ(PlayerPrefs::GetInt("a"), 3);
  (void)PlayerPrefs::GetFloat("a");
  (void)PlayerPrefs::GetString("a");
  EXPECT_TRUE(PlayerPrefs::HasKey("a"));
  EXPECT_TRUE(PlayerPrefs::Save());
  PlayerPrefs::SetFloat("b", std::numeric_limits<float>::infinity());  // refused: nothing changes
  EXPECT_EQ(PlayerPrefs::Revision(), still);
}

}  // namespace
