/*
 * Checks the JSON form of a save in both directions: a record turned to text and back must keep
 * its pairs in order and its doubles bit for bit, and text of another shape must be refused with
 * an error and no file. FromRecord and ToRecord work in memory, while ExportFile and ImportFile
 * add the binary save on disk, so the tests compare the two routes. Legacy saves go one way only,
 * since they can be exported but not imported. Each test that touches the disk makes its own
 * ScratchDir.
 */
#include "game/persistence/save_json.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <limits>

#include <nlohmann/json.hpp>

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
  // find gives npos, the largest size_t, for a missing name, which would pass as the right-hand
  // side here. The check above on PlayerProgress with its value rules that out.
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
  EXPECT_TRUE(nlohmann::json::accept(json.value()));
  // The legacy export is well-formed JSON, as the parser has just accepted it, yet it is no record
  // to import, so the refusal comes from its shape and not its syntax.
  EXPECT_EQ(SaveJson::ToRecord(json.value()).error(), SaveError::BadJson);
  // Three bytes end inside the stream header, so the error is the binary reader's Truncated and
  // not BadJson.
  EXPECT_EQ(SaveJson::Export(std::vector<uint8_t>{0, 1, 2}).error(), SaveError::Truncated);
}

TEST(SaveJson, ImportWritesASaveTheDecoderReadsBack) {
  ScratchDir dir;
  const std::string jsonPath = dir.File("in.json");
  const std::string text = SaveJson::FromRecord(AwkwardRecord());
  ASSERT_TRUE(SaveFile::WriteAtomically(jsonPath, std::vector<uint8_t>(text.begin(), text.end())).ok());
  ASSERT_TRUE(SaveJson::ImportFile(jsonPath, dir.File("default_1.5.dat")).ok());
  ExpectSameRecord(AwkwardRecord(), SaveRecordCodec::ReadFile(dir.File("default_1.5.dat")).value());
  // Exporting the imported file must give the first text again, which shows that the trip through
  // the binary form changed neither the order, the numbers nor the time stamp.
  EXPECT_EQ(SaveJson::ExportFile(dir.File("default_1.5.dat")).value(), text);
}

TEST(SaveJson, RefusesAnythingButTheExactShape) {
  const char* stamp = "\"TimeStamp\": \"2026-01-01T00:00:00.0000000+01:00\"";
  // The inputs are mostly one step away from a valid document: a missing dic, a repeated or extra
  // member, a trailing comma, a leading zero, a number beyond the range of double, half a
  // surrogate pair. Text after the closing brace and a legacy format mark are refused as well.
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
  // -0.0 == 0.0 is true, so only the sign bit tells whether the minus survived.
  EXPECT_TRUE(std::signbit(ok->dic[0].second));
}

TEST(SaveJson, BadInputGivesOneLineWithItsByteAndWritesNothing) {
  const std::string head = "{\"TimeStamp\": \"2026-01-01T00:00:00.0000000+01:00\", \"dic\": ";
  struct Case {
    std::string json;
    std::string says;
  };
  std::string many = head + "{";
  // The second k0 comes after 149,999 other keys, so comparing neighbours would miss it, and
  // comparing each key with all earlier ones would take some 11 billion steps.
  for (int i = 0; i < 150000; ++i) many += "\"k" + std::to_string(i) + "\": 1, ";
  many += "\"k0\": 2}}";
  // Offsets count from zero: byte 64 is the 65th bracket, the first one past the permitted depth.
  const std::vector<Case> cases = {
      {std::string(200000, '[') + std::string(200000, ']'), "JSON at byte 64: nested too deeply"},
      {head + "{\"a\": 1, \"a\": 2}}", "member \"a\" given twice"},
      {many, "member \"k0\" given twice"},
      {head + "{\"caf\xe9\": 1}}", "JSON at byte"},
      {head + "{\"a\": \"\xc3\"}}", "JSON at byte"},
      {head + "{\"a\": 1e400}}", "JSON at byte"},
      {head + "{\"a\": -1e400}}", "JSON at byte"},
      {head + "{\"a\": true}}", "the value of \"a\" is not a number"},
      {head + "{\"a\": \"12\"}}", "the value of \"a\" is not a number"},
      {head + "[1, 2]}", "\"dic\" must be an object"},
      {"{\"TimeStamp\": 5, \"dic\": {}}", "\"TimeStamp\" must be a string"},
      {head + "{\"a\": 1}", "JSON at byte"},
  };
  ScratchDir dir;
  for (const Case& c : cases) {
    auto record = SaveJson::ToRecord(c.json);
    const std::string shown = c.json.substr(0, 80);
    ASSERT_FALSE(record.ok()) << shown;
    EXPECT_EQ(record.error(), SaveError::BadJson) << shown;
    EXPECT_NE(record.message().find(c.says), std::string::npos) << shown << "\n" << record.message();
    EXPECT_EQ(record.message().find('\n'), std::string::npos) << record.message();
    const std::string jsonPath = dir.File("in.json");
    ASSERT_TRUE(SaveFile::WriteAtomically(jsonPath, std::vector<uint8_t>(c.json.begin(), c.json.end())).ok());
    EXPECT_FALSE(SaveJson::ImportFile(jsonPath, dir.File("default_1.5.dat")).ok()) << shown;
    // The target path is the same for every case, so a file written by one bad input would also
    // fail the cases after it.
    EXPECT_FALSE(std::filesystem::exists(dir.File("default_1.5.dat"))) << shown;
  }
  // A byte the lexer stops at is named: here the 'x' after a complete value.
  EXPECT_NE(SaveJson::ToRecord("{} x").message().find("JSON at byte 3"), std::string::npos)
      << SaveJson::ToRecord("{} x").message();
}

TEST(SaveJson, ExportIsTheSameTextAsBefore) {
  SaveRecord r;
  // The values are chosen for their text. 0.35f widened to double prints as 0.3499999940395355,
  // and doubles near 123456789012345678 lie 16 apart, so the stored one is 123456789012345680. NaN
  // and the infinities have no JSON number and are written as strings, which the import takes back
  // although it refuses a string such as "12".
  r.dic = {{"Music", 1.0},
           {"PlayerProgress", static_cast<double>(0.35f)},
           {"CurrentBalance", 2e27},
           {"Negative zero", -0.0},
           {"Not a number", std::numeric_limits<double>::quiet_NaN()},
           {"Infinity", -std::numeric_limits<double>::infinity()},
           {"Tiny", 5e-324},
           {"Big", 123456789012345678.0},
           {"Quote \" \\ \x01", 1e-7},
           {"", -1.0}};
  // A tick is 100 ns, so the last seven digits, 1234567, are the fraction of the second in the
  // text. The Utc kind becomes the Z at its end.
  r.TimeStamp.ticks = 639'196'614'151'234'567;
  r.TimeStamp.kind = DateTimeKind::Utc;
  const std::string json = SaveJson::FromRecord(r);
  EXPECT_EQ(json,
            "{\n"
            "  \"format\": \"current\",\n"
            "  \"TimeStamp\": \"2026-07-14T21:30:15.1234567Z\",\n"
            "  \"dic\": {\n"
            "    \"Music\": 1,\n"
            "    \"PlayerProgress\": 0.3499999940395355,\n"
            "    \"CurrentBalance\": 2e+27,\n"
            "    \"Negative zero\": -0,\n"
            "    \"Not a number\": \"NaN\",\n"
            "    \"Infinity\": \"-Infinity\",\n"
            "    \"Tiny\": 5e-324,\n"
            "    \"Big\": 123456789012345680,\n"
            "    \"Quote \\\" \\\\ \\u0001\": 1e-07,\n"
            "    \"\": -1\n"
            "  }\n"
            "}\n");
  // And reads back to the same bits, the sign of the zero written as "-0" too.
  auto back = SaveJson::ToRecord(json);
  ASSERT_TRUE(back.ok()) << back.message();
  ExpectSameRecord(r, back.value());
  EXPECT_TRUE(std::signbit(back->dic[3].second));
}
