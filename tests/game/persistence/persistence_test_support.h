/*
 * Builds, reads and compares saves through SaveDictionary, SaveRecordCodec and SaveFile, so the
 * tests need no encoder of their own. WriteSaveAgo takes a model through all the steps: pairs, a
 * shifted time stamp, then a file. DataFile and ReadBytes return raw bytes and differ on failure:
 * the first fails the test, the second quietly returns nothing. The free functions are inline
 * because several test sources include them.
 */
#pragma once
// Helpers shared by the save-file tests: reference files written by the .NET
// serializer, a scratch directory, and a sample record with awkward values.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <limits>
#include <string>
#include <vector>

#include "engine/data_dir.h"
#include "game/core/date_time.h"
#include "game/core/new_game_data_model.h"
#include "game/persistence/net_date_time.h"
#include "game/persistence/save_dictionary.h"
#include "game/persistence/save_file.h"
#include "game/persistence/save_record.h"
#include "game/persistence/save_record_codec.h"

namespace persistence_test {

inline std::string DataPath(const std::string& name) {
  // Beside this header; DEPOT_SOURCE_DIR wins when the test runner sets it.
  const char* root = std::getenv("DEPOT_SOURCE_DIR");
  // The fallback below relies on __FILE__, which is fixed at compile time and may not lead to the
  // sources from where the test runs.
  if (root != nullptr) return std::string(root) + "/tests/game/persistence/data/" + name;
  return std::filesystem::path(__FILE__).parent_path().string() + "/data/" + name;
}

inline std::vector<uint8_t> DataFile(const std::string& name) {
  auto bytes = SaveFile::ReadAll(DataPath(name));
  // This failure is not fatal: the caller carries on with an empty vector and should check for it.
  EXPECT_TRUE(bytes.ok()) << (bytes.ok() ? "" : bytes.message());
  return bytes.ok() ? bytes.value() : std::vector<uint8_t>{};
}

// Writes `data` as the save at `path`, time-stamped `secondsAgo` before now.
inline void WriteSaveAgo(const std::string& path, NewGameDataModel& data, double secondsAgo) {
  DateTime when = DateTime::Now();
  // A negative age moves the stamp into the future, which is how a clock that was set back is
  // imitated.
  when.Ticks -= static_cast<int64_t>(secondsAgo * DateTime::TicksPerSecond);
  SaveRecord record;
  record.TimeStamp = NetDateTime::FromDateTime(when);
  record.dic = SaveDictionary::WriteDataToDictionary(data, data.CurrentGemBalance);
  engine::files::CreateDirectories(std::filesystem::path(path).parent_path().string());
  // ASSERT returns from this helper only; the calling test goes on after a failed write.
  ASSERT_TRUE(SaveRecordCodec::WriteFile(path, record));
}

// A missing file and an empty one both give an empty vector, so use SaveFile::Exists where the
// difference matters.
inline std::vector<uint8_t> ReadBytes(const std::string& path) {
  auto bytes = SaveFile::ReadAll(path);
  return bytes.ok() ? bytes.value() : std::vector<uint8_t>{};
}

// A fresh directory per test, removed afterwards.
class ScratchDir {
 public:
  ScratchDir() {
    std::string pattern = (std::filesystem::temp_directory_path() / "depot-save-XXXXXX").string();
    // mkdtemp replaces the X characters in place, so on success the pattern itself holds the name
    // of the new directory.
    path_ = mkdtemp(pattern.data()) != nullptr ? pattern : std::string();
  }
  ~ScratchDir() {
    // The error_code overload keeps a failed removal from throwing out of the destructor.
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
  }
  const std::string& path() const { return path_; }
  std::string File(const std::string& name) const { return path_ + "/" + name; }
  std::vector<std::string> Names() const {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(path_)) names.push_back(entry.path().filename());
    // Directory iteration has no defined order, so the names are sorted to compare with a literal
    // list.
    std::sort(names.begin(), names.end());
    return names;
  }

 private:
  std::string path_;
};

inline SaveRecord AwkwardRecord() {
  SaveRecord r;
  // These values break careless encoders: floats widened to double, a negative zero, NaN,
  // infinity, the smallest subnormal, keys outside ASCII and an empty key.
  r.dic = {{"Music", 1.0},
           {"PlayerProgress", static_cast<double>(0.35f)},
           {"CityBusTicketMultiplier01", static_cast<double>(1.3f)},
           {"CurrentBalance", 2e27},
           {"Negative zero", -0.0},
           {"Not a number", std::numeric_limits<double>::quiet_NaN()},
           {"Infinity", std::numeric_limits<double>::infinity()},
           {"Tiny", 5e-324},
           {"\xc3\xa9t\xc3\xa9 \xe6\x9d\xb1\xe4\xba\xac \xf0\x9f\x9a\x8c", 42.0},
           {"", -1.0}};
  r.TimeStamp.ticks = 639'196'614'151'234'567;
  r.TimeStamp.kind = DateTimeKind::Local;
  return r;
}

// Equality to the bit, so NaN and -0 count.
inline bool SameBits(double a, double b) { return std::memcmp(&a, &b, sizeof a) == 0; }

inline void ExpectSameRecord(const SaveRecord& expected, const SaveRecord& actual) {
  EXPECT_EQ(expected.TimeStamp, actual.TimeStamp);
  // The sizes must match before the loop indexes both lists. Pairs are compared by position, so a
  // changed order fails too.
  ASSERT_EQ(expected.dic.size(), actual.dic.size());
  for (size_t i = 0; i < expected.dic.size(); ++i) {
    EXPECT_EQ(expected.dic[i].first, actual.dic[i].first) << "pair " << i;
    EXPECT_TRUE(SameBits(expected.dic[i].second, actual.dic[i].second)) << "pair " << i << " " << expected.dic[i].first;
  }
}

}  // namespace persistence_test
