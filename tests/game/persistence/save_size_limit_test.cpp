// The save's size limit holds for writing as for reading: what the reader
// would refuse is never written, by the game or by `save import`.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "game/persistence/save_file.h"
#include "game/persistence/save_json.h"
#include "support/test_world.h"

namespace {

namespace fs = std::filesystem;

TEST(SaveSizeLimit, NothingTheReaderRefusesIsWritten) {
  const std::string dir = depot::testing::MakeTempDir("depot-save-limit");
  const std::string save = dir + "/default_1.5.dat";
  const std::vector<uint8_t> atLimit(SaveFile::kMaxBytes, 7), overLimit(SaveFile::kMaxBytes + 1, 7);
  ASSERT_TRUE(SaveFile::WriteAtomically(save, atLimit));
  EXPECT_TRUE(SaveFile::ReadAll(save).ok());
  auto refused = SaveFile::WriteAtomically(save, overLimit);
  ASSERT_FALSE(refused.ok());
  EXPECT_EQ(refused.error(), SaveError::BadLength);
  EXPECT_EQ(fs::file_size(save), SaveFile::kMaxBytes);  // the old file stays

  // A JSON form the reader takes, whose binary form would be too large.
  const std::string json = dir + "/big.json";
  {
    std::ofstream out(json);
    out << "{\"TimeStamp\": \"2026-07-14T21:30:15\", \"dic\": {";
    for (int i = 0; i < 300000; ++i) out << (i ? "," : "") << "\"k" << i << "\":0";
    out << "}}";
  }
  ASSERT_LT(fs::file_size(json), SaveFile::kMaxBytes);
  const std::string imported = dir + "/imported.dat";
  auto status = SaveJson::ImportFile(json, imported);
  ASSERT_FALSE(status.ok());
  EXPECT_EQ(status.error(), SaveError::BadLength) << status.message();
  EXPECT_FALSE(fs::exists(imported));
  depot::testing::RemoveTree(dir);
}

}  // namespace
