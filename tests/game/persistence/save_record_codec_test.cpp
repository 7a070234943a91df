/*
 * Checks the binary save codec against files from the class library's serializer and against
 * streams damaged on purpose. Most tests encode a small record, change a few bytes and expect
 * Decode either to give the same record or to fail with one particular error. Hostile streams that
 * Encode would never produce are built record by record with NrbfWriter. The patched byte patterns
 * contain object ids, so they depend on the order in which Encode numbers the objects of TwoPairs.
 */
#include "game/persistence/save_record_codec.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>

#include "game/persistence/nrbf_writer.h"
#include "persistence_test_support.h"

using namespace persistence_test;

namespace {

// Replaces the first occurrence of `from` (same length as `to`) in the bytes.
std::vector<uint8_t> Patch(std::vector<uint8_t> bytes, const std::string& from, const std::string& to) {
  // The copy below overwrites in place, so both texts need the same length. Equal lengths also
  // keep the length prefixes and everything after the patch valid, which leaves the patched bytes
  // as the only difference.
  EXPECT_EQ(from.size(), to.size());
  const std::vector<uint8_t> pattern(from.begin(), from.end());
  auto it = std::search(bytes.begin(), bytes.end(), pattern.begin(), pattern.end());
  EXPECT_NE(it, bytes.end()) << "no " << from;
  // Without this test a missing pattern would make the copy write past the end of the vector,
  // because EXPECT_NE records the failure but does not stop the function.
  if (it != bytes.end()) std::copy(to.begin(), to.end(), it);
  return bytes;
}

std::string Raw(std::initializer_list<uint8_t> b) { return std::string(b.begin(), b.end()); }

// The stream with the second key written as a null instead of a string.
std::vector<uint8_t> NullSecondKey(const std::vector<uint8_t>& good) {
  // 6 marks a string record and 9 is its id as a little-endian int32. The stream is cut there and
  // finished with a null key, the value 2.0 that belonged to "ab", and the end record.
  const std::vector<uint8_t> key = {6, 9, 0, 0, 0};
  auto at = std::search(good.begin(), good.end(), key.begin(), key.end());
  NrbfWriter tail;
  tail.ObjectNull();
  tail.Double(2.0);
  tail.MessageEnd();
  std::vector<uint8_t> bytes(good.begin(), at);
  bytes.insert(bytes.end(), tail.bytes().begin(), tail.bytes().end());
  return bytes;
}

// The tests below rely on the ids this record gets: 3 for the dictionary, 4 for its comparer, 7
// for the string "aa" and 9 for "ab". Adding a pair or changing a key means checking their byte
// patterns again.
SaveRecord TwoPairs() {
  SaveRecord r;
  r.dic = {{"aa", 1.0}, {"ab", 2.0}};
  r.TimeStamp.ticks = 638'000'000'000'000'000;
  return r;
}

// ASSERT macros return without a value and cannot be used in a function that returns one, so a
// failed encode is recorded here and the caller goes on with an empty vector.
std::vector<uint8_t> Encoded(const SaveRecord& r) {
  auto bytes = SaveRecordCodec::Encode(r);
  EXPECT_TRUE(bytes.ok());
  return bytes.ok() ? bytes.value() : std::vector<uint8_t>{};
}

}  // namespace

// A file the class library's serializer wrote: every pair in order, the time
// stamp with its kind, and re-encoding gives back the very same bytes.
TEST(SaveRecordCodec, DecodesAndReproducesTheSerializersFile) {
  const std::vector<uint8_t> file = DataFile("peer_current.dat");
  auto record = SaveRecordCodec::Decode(file);
  ASSERT_TRUE(record.ok()) << record.message();
  ASSERT_EQ(record->dic.size(), 184u);
  EXPECT_EQ(record->dic.front().first, "Music");
  EXPECT_EQ(record->dic.back().first, "ActiveQuestIndex");
  EXPECT_EQ(record->Find("CurrentGemBalance"), nullptr);
  EXPECT_EQ(*record->Find("CurrentBalance"), 2e27);
  // These are floats widened to double: 1.3f is exactly 1.2999999523162842 at this precision. The
  // comparison has no tolerance because the file has to be reproduced byte for byte.
  EXPECT_EQ(*record->Find("CityBusTicketMultiplier81"), 1.2999999523162842);
  EXPECT_EQ(*record->Find("PlayerProgress"), static_cast<double>(0.35f));
  EXPECT_EQ(record->TimeStamp.ticks, 639'196'614'151'234'567);
  EXPECT_EQ(record->TimeStamp.kind, DateTimeKind::Local);
  // Comparing whole files also covers what the record does not show, such as object ids, the hash
  // size and the order of the stream's records.
  EXPECT_EQ(Encoded(record.value()), file);
}

TEST(SaveRecordCodec, RoundTripsAwkwardValuesAndEmptyDictionaries) {
  SaveRecord empty;
  SaveRecord utc = TwoPairs();
  utc.TimeStamp.kind = DateTimeKind::Utc;
  SaveRecord ambiguous = TwoPairs();
  ambiguous.TimeStamp.ambiguousDst = true;
  for (const SaveRecord& r : {AwkwardRecord(), empty, utc, ambiguous}) {
    auto decoded = SaveRecordCodec::Decode(Encoded(r));
    ASSERT_TRUE(decoded.ok()) << decoded.message();
    ExpectSameRecord(r, decoded.value());
  }
}

// Serializers that declare the comparer member by its interface type.
TEST(SaveRecordCodec, AcceptsTheComparerDeclaredByItsInterface) {
  const std::vector<uint8_t> good = Encoded(TwoPairs());
  // The names differ in length, so Patch cannot be used and the length prefix must change too.
  // With its type arguments the name is over 127 bytes, so the prefix takes two bytes, seven bits
  // in each with the low ones first, and it[-2] is the low byte. "Generic" gives way to "I", which
  // takes 6 from it.
  const std::string from = "System.Collections.Generic.GenericEqualityComparer`1";
  const std::string to = "System.Collections.Generic.IEqualityComparer`1";
  std::vector<uint8_t> bytes(good.begin(), good.end());
  const std::vector<uint8_t> pattern(from.begin(), from.end());
  auto it = std::search(bytes.begin(), bytes.end(), pattern.begin(), pattern.end());
  ASSERT_NE(it, bytes.end());
  // The first occurrence is the member type; its length prefix shrinks by 7.
  it[-2] = static_cast<uint8_t>(it[-2] - (from.size() - to.size()));
  bytes.erase(it, it + static_cast<long>(from.size()));
  bytes.insert(bytes.begin() + (it - bytes.begin()), to.begin(), to.end());
  auto record = SaveRecordCodec::Decode(bytes);
  ASSERT_TRUE(record.ok()) << record.message();
  ExpectSameRecord(TwoPairs(), record.value());
}

// The serializer's files of the same save with the dictionary made with
// another comparer: one of the class library's and one of the writer's own
// that holds a field of every kind of value. They read as the same pairs, and
// are written back with the default comparer, as the game makes its dictionary.
TEST(SaveRecordCodec, ReadsADictionaryMadeWithAnyComparerAndWritesTheDefaultOne) {
  const std::vector<uint8_t> plain = DataFile("peer_current.dat");
  auto expected = SaveRecordCodec::Decode(plain);
  ASSERT_TRUE(expected.ok()) << expected.message();
  for (const char* name : {"peer_ignore_case_comparer.dat", "peer_custom_comparer.dat"}) {
    auto record = SaveRecordCodec::Decode(DataFile(name));
    ASSERT_TRUE(record.ok()) << name << ": " << record.message();
    ExpectSameRecord(expected.value(), record.value());
    // The result must equal the plain file and not the file just read: a record has no place for
    // the comparer, so loading and saving drops it.
    EXPECT_EQ(Encoded(record.value()), plain) << name;
  }
}

TEST(SaveRecordCodec, HashSizeFollowsTheDictionaryGrowth) {
  // A table of size n holds n pairs, and the next add moves it to a prime at least twice as large.
  // So 3 pairs keep size 3 and the fourth gives 7; the 38th pair overfills 37 and gives 89; 184
  // pairs fit in 197 and the 198th gives 431. The size is stored in the file, so a wrong one would
  // break the byte-for-byte match.
  const std::pair<size_t, int32_t> cases[] = {{0, 0},  {1, 3},   {3, 3},     {4, 7},
                                              {8, 17}, {38, 89}, {184, 197}, {198, 431}};
  for (auto [count, size] : cases) EXPECT_EQ(SaveRecordCodec::HashSizeAfterAdds(count), size) << count;
}

TEST(SaveRecordCodec, EncodeRefusesWhatNoDictionaryHolds) {
  SaveRecord twice = TwoPairs();
  twice.dic[1].first = "aa";
  EXPECT_EQ(SaveRecordCodec::Encode(twice).error(), SaveError::UnexpectedShape);
  SaveRecord badText = TwoPairs();
  // 0xC3 opens a two-byte UTF-8 sequence, but 0x28 is no continuation byte, which would lie
  // between 0x80 and 0xBF.
  badText.dic[0].first = "\xc3\x28";
  EXPECT_EQ(SaveRecordCodec::Encode(badText).error(), SaveError::BadValue);
}

// Each way a file can be wrong is refused with its own error class.
TEST(SaveRecordCodec, RefusesDamagedAndForeignStreams) {
  const std::vector<uint8_t> good = Encoded(TwoPairs());
  std::vector<uint8_t> trailing = good;
  trailing.push_back(0);
  std::vector<uint8_t> badHeader = good;
  badHeader[0] = 1;
  std::vector<uint8_t> badVersion = good;
  // The header starts with one byte of record type and two int32 ids, so the major version begins
  // at offset 1 + 4 + 4 = 9.
  badVersion[9] = 2;  // major version
  std::vector<uint8_t> badDate = good;
  {
    // The time stamp follows the reference to the dictionary (09 03 00 00 00).
    const std::vector<uint8_t> ref = {9, 3, 0, 0, 0};
    // The + 5 steps over the reference itself, one type byte and a four-byte id, to the eight
    // little-endian bytes of the date. Its top two bits hold the kind, so 0x3F in the last byte
    // leaves them zero and sets the other 62: about 4.6e18 ticks, where the year 9999 ends near
    // 3.16e18.
    auto at = std::search(badDate.begin(), badDate.end(), ref.begin(), ref.end()) + 5;
    std::fill(at, at + 7, 0xFF);
    at[7] = 0x3F;
  }
  // How the patches work: a key is its length and its bytes, so 0x7F claims 127 bytes that are not
  // there. Id 99 belongs to no object, and 7 is already the id of "aa". The record starting with 1
  // is the second pair, object -8 reusing the layout of object -6; 0xF0 turns that into -16, which
  // nothing defined. Type 8 instead of 6 makes the string a boxed primitive.
  struct Case {
    const char* name;
    std::vector<uint8_t> bytes;
    SaveError error;
  } cases[] = {
      {"empty", {}, SaveError::Truncated},
      {"not a stream", badHeader, SaveError::BadHeader},
      {"unknown version", badVersion, SaveError::BadHeader},
      {"bytes after the end", trailing, SaveError::TrailingData},
      {"other class", Patch(good, "newSaveData", "newSaveDatb"), SaveError::UnexpectedShape},
      {"other library", Patch(good, "Version=0.0.0.0", "Version=0.0.0.1"), SaveError::UnexpectedShape},
      {"other member", Patch(good, "TimeStamp", "TimeStamq"), SaveError::UnexpectedShape},
      {"comparer that is no object", Patch(good, Raw({9, 4, 0, 0, 0}), Raw({9, 5, 0, 0, 0})),
       SaveError::UnexpectedShape},
      {"repeated key", Patch(good, Raw({2, 'a', 'b'}), Raw({2, 'a', 'a'})), SaveError::UnexpectedShape},
      {"bad UTF-8 key", Patch(good, Raw({2, 'a', 'b'}), Raw({2, 0xC3, 0x28})), SaveError::BadValue},
      {"date past 9999", badDate, SaveError::BadValue},
      {"dangling reference", Patch(good, Raw({9, 3, 0, 0, 0}), Raw({9, 99, 0, 0, 0})), SaveError::DanglingReference},
      {"repeated object id", Patch(good, Raw({6, 9, 0, 0, 0}), Raw({6, 7, 0, 0, 0})), SaveError::BadId},
      {"unknown layout", Patch(good, Raw({1, 0xF8, 0xFF, 0xFF, 0xFF, 0xFA}), Raw({1, 0xF8, 0xFF, 0xFF, 0xFF, 0xF0})),
       SaveError::BadId},
      {"boxed primitive record", Patch(good, Raw({6, 9, 0, 0, 0}), Raw({8, 9, 0, 0, 0})), SaveError::UnsupportedRecord},
      {"string longer than the file", Patch(good, Raw({2, 'a', 'b'}), Raw({0x7F, 'a', 'b'})), SaveError::BadLength},
      {"null key", NullSecondKey(good), SaveError::UnexpectedShape},
      {"legacy graph", DataFile("peer_legacy_2cities.dat"), SaveError::UnexpectedShape},
  };
  for (const Case& c : cases) {
    auto result = SaveRecordCodec::Decode(c.bytes);
    ASSERT_FALSE(result.ok()) << c.name;
    EXPECT_EQ(result.error(), c.error) << c.name << ": " << result.message();
    EXPECT_FALSE(result.message().empty()) << c.name;
  }
}

// Lengths and nesting that would exhaust memory or the stack if believed.
TEST(SaveRecordCodec, RefusesClaimsTheInputCannotBack) {
  NrbfClassLayout holder{"Holder", 0, {"next"}, {}};
  NrbfMemberType next;
  next.binaryType = NrbfBinaryType::SystemClass;
  next.className = "Holder";
  holder.memberTypes = {next};

  NrbfWriter deep;
  deep.Header(1);
  deep.ClassRecord(1, holder);
  // Each record is the value of the "next" member of the one before, so the 199 objects nest
  // inside each other and the null ends the innermost.
  for (int i = 2; i < 200; ++i) deep.ClassWithId(i, 1);
  deep.ObjectNull();
  deep.MessageEnd();

  NrbfWriter huge;
  huge.Header(1);
  // The array claims 2,147,483,647 elements while only the end record follows, so the count must
  // be refused before memory is reserved for it.
  huge.BinaryArray(1, 0x7FFFFFFF, next);
  huge.MessageEnd();

  NrbfWriter nulls;
  nulls.Header(1);
  nulls.BinaryArray(1, 3, next);
  // A run of four nulls in an array of three would fill one element past its end.
  nulls.NullRun(4);
  nulls.MessageEnd();

  NrbfWriter members;
  members.Header(1);
  // Written by hand, since the count has to disagree with the members that follow: a class record
  // of type 4 with id 1 claims 0x40000000, over a billion, and gives none.
  members.Byte(4);
  members.Int32(1);
  members.String("Holder");
  members.Int32(0x40000000);
  members.MessageEnd();

  EXPECT_EQ(SaveRecordCodec::Decode(deep.bytes()).error(), SaveError::TooDeep);
  EXPECT_EQ(SaveRecordCodec::Decode(huge.bytes()).error(), SaveError::BadLength);
  EXPECT_EQ(SaveRecordCodec::Decode(nulls.bytes()).error(), SaveError::BadLength);
  EXPECT_EQ(SaveRecordCodec::Decode(members.bytes()).error(), SaveError::BadLength);
}

TEST(SaveRecordCodec, WriteFileKeepsOnlyAReadablePreviousSaveAsBackup) {
  ScratchDir dir;
  const std::string path = dir.File("default_1.5.dat");
  SaveRecord first = TwoPairs();
  SaveRecord second = AwkwardRecord();
  ASSERT_TRUE(SaveRecordCodec::WriteFile(path, first).ok());
  ASSERT_TRUE(SaveRecordCodec::WriteFile(path, second).ok());
  // The exact list of names also shows that no temporary file is left beside the save.
  EXPECT_EQ(dir.Names(), (std::vector<std::string>{"default_1.5.dat", "default_1.5.dat.bak"}));
  ExpectSameRecord(second, SaveRecordCodec::ReadFile(path).value());
  ExpectSameRecord(first, SaveRecordCodec::ReadFile(path + ".bak").value());

  // A damaged save is replaced but never becomes the backup of the good one.
  ASSERT_TRUE(SaveFile::WriteAtomically(path, std::vector<uint8_t>{1, 2, 3}).ok());
  ASSERT_TRUE(SaveRecordCodec::WriteFile(path, first).ok());
  // The backup is still the first save from the earlier rotation. Had the three damaged bytes been
  // moved over it, this read would fail and no good copy would have remained during the write.
  ExpectSameRecord(first, SaveRecordCodec::ReadFile(path + ".bak").value());
}
