// Damaged input of every kind: the decoders must answer with an error (or,
// for a harmless change, a value), never crash, hang or touch the input.
#include <gtest/gtest.h>

#include <random>

#include "game/persistence/legacy_reader.h"
#include "game/persistence/save_json.h"
#include "game/persistence/save_record_codec.h"
#include "persistence_test_support.h"

using namespace persistence_test;

namespace {

// Runs the decoders (and the JSON export, which decodes once more) on the
// bytes and checks they were left as they were.
void DecodeAll(const std::vector<uint8_t>& bytes, bool alsoExport = true) {
  const std::vector<uint8_t> copy = bytes;
  auto record = SaveRecordCodec::Decode(bytes);
  auto old = LegacyReader::Decode(bytes);
  if (alsoExport) {
    auto json = SaveJson::Export(bytes);
    EXPECT_EQ(json.ok(), record.ok() || old.ok());
  }
  if (!record.ok()) {
    EXPECT_FALSE(record.message().empty());
  }
  if (!old.ok()) {
    EXPECT_FALSE(old.message().empty());
  }
  ASSERT_EQ(bytes, copy);
}

// A current save with a few pairs (every record kind it uses), the legacy
// graph, and a save of two pairs whose dictionary's comparer holds a value of
// every kind the format stores.
std::vector<std::vector<uint8_t>> Samples() {
  SaveRecord small = AwkwardRecord();
  small.dic.resize(4);
  return {SaveRecordCodec::Encode(small).value(), DataFile("peer_legacy_2cities.dat"),
          DataFile("peer_custom_comparer_2pairs.dat")};
}

}  // namespace

TEST(NrbfRobustness, EveryTruncationIsRefused) {
  for (const auto& file : Samples()) {
    for (size_t n = 0; n < file.size(); ++n) {
      std::vector<uint8_t> cut(file.begin(), file.begin() + static_cast<long>(n));
      EXPECT_FALSE(SaveRecordCodec::Decode(cut).ok()) << n;
      EXPECT_FALSE(LegacyReader::Decode(cut).ok()) << n;
    }
  }
}

TEST(NrbfRobustness, BitFlipsNeverCrash) {
  for (const auto& file : Samples()) {
    for (size_t i = 0; i < file.size(); ++i) {
      std::vector<uint8_t> flipped = file;
      flipped[i] ^= static_cast<uint8_t>(1u << (i % 8));
      DecodeAll(flipped, i % 8 == 0);
    }
  }
}

TEST(NrbfRobustness, RandomBytesNeverCrash) {
  std::mt19937 random(20261223);
  const std::vector<uint8_t> header = {0, 1, 0, 0, 0, 0xFF, 0xFF, 0xFF, 0xFF, 1, 0, 0, 0, 0, 0, 0, 0};
  for (int round = 0; round < 2000; ++round) {
    std::vector<uint8_t> bytes = round % 2 == 0 ? header : std::vector<uint8_t>{};
    const size_t length = random() % 300;
    for (size_t i = 0; i < length; ++i) {
      // Favour the bytes that start records, so the parser gets past the header.
      bytes.push_back(random() % 4 == 0 ? static_cast<uint8_t>(random() % 16) : static_cast<uint8_t>(random()));
    }
    DecodeAll(bytes);
  }
}

// Inputs that once made a decoder misbehave.
TEST(NrbfRobustness, RegressionInputs) {
  // A local time stamp in the year 9999 overflowed the nanosecond system
  // clock while its UTC offset was worked out for the JSON export.
  SaveRecord lastTick;
  lastTick.TimeStamp.ticks = NetDateTime::kMaxTicks;
  SaveRecord firstTick;
  firstTick.TimeStamp.ambiguousDst = true;
  for (const SaveRecord& r : {lastTick, firstTick}) {
    DecodeAll(SaveRecordCodec::Encode(r).value());
    EXPECT_EQ(SaveJson::ToRecord(SaveJson::FromRecord(r)).value().TimeStamp.ticks, r.TimeStamp.ticks);
  }
  // The fuzzer's find: a shuffled time stamp in the year 2845.
  const std::vector<uint8_t> found = DataFile("fuzz_time_stamp_past_2262.dat");
  ASSERT_FALSE(found.empty());
  DecodeAll(found);
  EXPECT_TRUE(SaveJson::Export(found).ok());
}
