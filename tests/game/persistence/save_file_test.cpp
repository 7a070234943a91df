#include "game/persistence/save_file.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include "persistence_test_support.h"

using namespace persistence_test;

TEST(SaveFile, AtomicWriteReplacesAndKeepsTheOldFileAsBackup) {
  ScratchDir dir;
  const std::string path = dir.File("default_1.5.dat");
  const std::vector<uint8_t> a = {1, 2, 3}, b = {4, 5};
  ASSERT_TRUE(SaveFile::WriteAtomically(path, a, path + ".bak").ok());
  EXPECT_EQ(dir.Names(), std::vector<std::string>{"default_1.5.dat"});  // nothing to back up yet
  ASSERT_TRUE(SaveFile::WriteAtomically(path, b, path + ".bak").ok());
  EXPECT_EQ(ReadBytes(path), b);
  EXPECT_EQ(ReadBytes(path + ".bak"), a);
  EXPECT_EQ(dir.Names(), (std::vector<std::string>{"default_1.5.dat", "default_1.5.dat.bak"}));
}

TEST(SaveFile, FailuresLeaveThePreviousFileAndNoTemporaryBehind) {
  ScratchDir dir;
  const std::string path = dir.File("save.dat");
  EXPECT_EQ(SaveFile::WriteAtomically(dir.File("missing/save.dat"), std::vector<uint8_t>{1}).error(), SaveError::IoError);
  ASSERT_TRUE(SaveFile::WriteAtomically(path, std::vector<uint8_t>{7}).ok());
  if (::geteuid() != 0) {  // root may write anywhere
    ::chmod(dir.path().c_str(), 0500);
    EXPECT_EQ(SaveFile::WriteAtomically(path, std::vector<uint8_t>{8}).error(), SaveError::IoError);
    ::chmod(dir.path().c_str(), 0700);
  }
  EXPECT_EQ(ReadBytes(path), std::vector<uint8_t>{7});
  EXPECT_EQ(dir.Names(), std::vector<std::string>{"save.dat"});
  EXPECT_EQ(SaveFile::ReadAll(dir.File("absent")).error(), SaveError::IoError);
}

TEST(SaveFile, MoveAsideNeverOverwrites) {
  ScratchDir dir;
  const std::string path = dir.File("default_1.5.dat");
  for (uint8_t round = 1; round <= 3; ++round) {
    ASSERT_TRUE(SaveFile::WriteAtomically(path, std::vector<uint8_t>{round}).ok());
    auto moved = SaveFile::MoveAside(path);
    ASSERT_TRUE(moved.ok()) << moved.message();
    EXPECT_EQ(moved.value(), path + ".unreadable-" + std::to_string(round));
    EXPECT_FALSE(SaveFile::Exists(path));
  }
  for (uint8_t round = 1; round <= 3; ++round) EXPECT_EQ(ReadBytes(path + ".unreadable-" + std::to_string(round)), std::vector<uint8_t>{round});
  EXPECT_EQ(SaveFile::MoveAside(path).error(), SaveError::IoError);
}

TEST(SaveFile, RefusesFilesFarLargerThanASave) {
  ScratchDir dir;
  const std::string path = dir.File("big.dat");
  ASSERT_TRUE(SaveFile::WriteAtomically(path, std::vector<uint8_t>(SaveFile::kMaxBytes + 1)).ok());
  EXPECT_EQ(SaveFile::ReadAll(path).error(), SaveError::BadLength);
}
