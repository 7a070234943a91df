#include "game/persistence/save_json.h"

#include <gtest/gtest.h>

#include "game/persistence/json_reader.h"
#include "game/persistence/save_record_codec.h"
#include "persistence_test_support.h"

using namespace persistence_test;

TEST(SaveJson, ExportShowsEveryPairInFileOrderAndImportRestoresTheBits) {
  const SaveRecord record = AwkwardRecord();
  const std::string json = SaveJson::FromRecord(record);
  EXPECT_NE(json.find("\"format\": \"current\""), std::string::npos);
  EXPECT_NE(json.find("\"CurrentBalance\": 2e+27"), std::string::npos);
  EXPECT_NE(json.find("\"PlayerProgress\": 0.3499999940395355"), std::string::npos);
  EXPECT_NE(json.find("\"Not a number\": \"NaN\""), std::string::npos);
  EXPECT_LT(json.find("\"Music\""), json.find("\"PlayerProgress\""));
  auto back = SaveJson::ToRecord(json);
  ASSERT_TRUE(back.ok()) << back.message();
  ExpectSameRecord(record, back.value());
}

TEST(SaveJson, ExportNamesLegacyFilesAsSuch) {
  auto json = SaveJson::Export(DataFile("peer_legacy_2cities.dat"));
  ASSERT_TRUE(json.ok()) << json.message();
  EXPECT_NE(json->find("\"format\": \"legacy\""), std::string::npos);
  EXPECT_NE(json->find("\"StationBuildingTypeCosts\": [1000, 10000, 100000, 1000000, 10000000]"), std::string::npos);
  EXPECT_TRUE(JsonReader::Parse(json.value()).ok());
  EXPECT_EQ(SaveJson::ToRecord(json.value()).error(), SaveError::BadJson);
  EXPECT_EQ(SaveJson::Export(std::vector<uint8_t>{0, 1, 2}).error(), SaveError::Truncated);
}

TEST(SaveJson, ImportWritesASaveTheDecoderReadsBack) {
  ScratchDir dir;
  const std::string jsonPath = dir.File("in.json");
  const std::string text = SaveJson::FromRecord(AwkwardRecord());
  ASSERT_TRUE(SaveFile::WriteAtomically(jsonPath, std::vector<uint8_t>(text.begin(), text.end())).ok());
  ASSERT_TRUE(SaveJson::ImportFile(jsonPath, dir.File("default_1.5.dat")).ok());
  ExpectSameRecord(AwkwardRecord(), SaveRecordCodec::ReadFile(dir.File("default_1.5.dat")).value());
  EXPECT_EQ(SaveJson::ExportFile(dir.File("default_1.5.dat")).value(), text);
}

TEST(SaveJson, RefusesAnythingButTheExactShape) {
  const char* stamp = "\"TimeStamp\": \"2026-01-01T00:00:00.0000000+01:00\"";
  const std::string cases[] = {
      "",
      "[]",
      std::string("{") + stamp + "}",
      std::string("{") + stamp + ", \"dic\": {\"a\": true}}",
      std::string("{") + stamp + ", \"dic\": {\"a\": 1, \"a\": 2}}",
      std::string("{") + stamp + ", \"dic\": {\"a\": 1,}}",
      std::string("{") + stamp + ", \"dic\": {\"a\": 01}}",
      std::string("{") + stamp + ", \"dic\": {\"a\": 1e400}}",
      std::string("{") + stamp + ", \"dic\": {\"\\ud800\": 1}}",
      std::string("{") + stamp + ", \"dic\": {}, \"extra\": 1}",
      std::string("{") + stamp + ", \"dic\": {}} x",
      std::string("{\"format\": \"legacy\", ") + stamp + ", \"dic\": {}}",
      "{\"TimeStamp\": \"yesterday\", \"dic\": {}}",
      std::string(100, '[') + std::string(100, ']'),
  };
  for (const std::string& json : cases) {
    auto record = SaveJson::ToRecord(json);
    EXPECT_FALSE(record.ok()) << json;
  }
  auto ok = SaveJson::ToRecord(std::string("{") + stamp + ", \"dic\": {\"caf\\u00e9 \\ud83d\\ude8c\": -0.0}}");
  ASSERT_TRUE(ok.ok()) << ok.message();
  EXPECT_EQ(ok->dic[0].first, "caf\xc3\xa9 \xf0\x9f\x9a\x8c");
  EXPECT_TRUE(std::signbit(ok->dic[0].second));
}
