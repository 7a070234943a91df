// The save codec against the class library's serializer itself: files the
// peer writes decode and re-encode to the same bytes, files we write are read
// by the peer to the same values, and both agree on local time.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cinttypes>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <sstream>

#include "engine/data_dir.h"
#include "game/core/build_index.h"
#include "game/core/default_game_data.h"
#include "game/core/game_handler.h"
#include "game/core/new_game_data_model.h"
#include "game/persistence/legacy_conversion.h"
#include "game/persistence/legacy_reader.h"
#include "game/persistence/persist_data.h"
#include "game/persistence/save_dictionary.h"
#include "game/persistence/save_file.h"
#include "game/persistence/save_record_codec.h"
#include "game/scenes/game_scenes.h"
#include "support/test_world.h"

namespace {

// The status stays -1 unless the peer ran and exited by itself, so it cannot be mistaken for
// success.
struct Run {
  int status = -1;
  std::string out;
};

// Single quotes stop the shell from expanding anything in the text. The text must hold no single
// quote of its own, which would end the quoting early.
std::string Quoted(const std::string& s) { return "'" + s + "'"; }

// Runs the peer with `args` (already quoted) and an optional TZ.
Run Peer(const std::string& args, const std::string& tz = {}) {
  // A missing peer is a non-fatal failure with empty output: the test is already marked as failed,
  // and the caller goes on to its own checks.
  const std::string exe = DEPOT_PEER_EXE;
  Run run;
  if (!std::filesystem::exists(exe)) {
    ADD_FAILURE() << "the .NET peer " << exe << " was not built (needs mcs and mono)";
    return run;
  }
  // The assignment stands before the command, so the zone applies to the peer process alone:
  // TZ='UTC' mono 'peer.exe' local-ticks 0.
  const std::string command = (tz.empty() ? "" : "TZ=" + Quoted(tz) + " ") + "mono " + Quoted(exe) + " " + args;
  FILE* pipe = popen(command.c_str(), "r");
  if (pipe == nullptr) {
    ADD_FAILURE() << "cannot run " << command;
    return run;
  }
  char buffer[4096];
  size_t n;
  while ((n = fread(buffer, 1, sizeof buffer, pipe)) > 0) run.out.append(buffer, n);
  // Output is read to its end before pclose waits for the child. The value returned is a wait
  // status, so the exit code has to be unpacked, and a child ended by a signal counts as -1.
  const int status = pclose(pipe);
  run.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  EXPECT_EQ(run.status, 0) << command;
  return run;
}

// Gives a test a directory of its own and deletes it with its contents when the test ends, also
// when an ASSERT returns early.
class ScratchDir {
 public:
  ScratchDir() {
    // mkdtemp overwrites the six X characters in place, so it needs a writable string, which then
    // holds the real path.
    std::string pattern = (std::filesystem::temp_directory_path() / "depot-interop-XXXXXX").string();
    path_ = mkdtemp(pattern.data()) != nullptr ? pattern : std::string();
  }
  ~ScratchDir() {
    // The overload with an error code is used because a destructor must not throw when the removal
    // fails.
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
  }
  std::string File(const std::string& name) const { return path_ + "/" + name; }

 private:
  std::string path_;
};

// A failed read is reported and gives an empty vector, so callers can go straight on to compare or
// decode.
std::vector<uint8_t> Bytes(const std::string& path) {
  auto bytes = SaveFile::ReadAll(path);
  EXPECT_TRUE(bytes.ok()) << path;
  return bytes.ok() ? bytes.value() : std::vector<uint8_t>{};
}

uint64_t Bits(double v) {
  uint64_t b;
  std::memcpy(&b, &v, 8);
  return b;
}

// The peer's text form: "TimeStamp TICKS KIND", then "KEY<TAB>BITS" lines.
std::string Describe(const SaveRecord& r) {
  std::ostringstream out;
  out << "TimeStamp " << r.TimeStamp.ticks << " " << static_cast<int>(r.TimeStamp.kind) << "\n";
  // Sixteen hexadecimal digits and the terminating zero. 1.0 is written as 3ff0000000000000.
  char bits[17];
  for (const auto& [key, value] : r.dic) {
    std::snprintf(bits, sizeof bits, "%016" PRIx64, Bits(value));
    out << key << "\t" << bits << "\n";
  }
  return out.str();
}

// The ASSERT returns from this helper only, so a caller continues after a failed write.
void WriteText(const std::string& path, const std::string& text) {
  ASSERT_TRUE(
      SaveFile::WriteAtomically(path, std::span(reinterpret_cast<const uint8_t*>(text.data()), text.size())).ok());
}

// Records with the values that are easy to get wrong.
std::vector<SaveRecord> Samples() {
  // Floats widened to double (1.2999999523162842 is 1.3f), a negative zero, NaN, an infinity, the
  // smallest positive double under an empty key, and a key whose characters take two, three and
  // four bytes in UTF-8.
  SaveRecord awkward;
  awkward.dic = {{"Music", 1.0},
                 {"PlayerProgress", static_cast<double>(0.35f)},
                 {"CityBusTicketMultiplier01", 1.2999999523162842},
                 {"CurrentBalance", 2e27},
                 {"Negative zero", -0.0},
                 {"Not a number", std::numeric_limits<double>::quiet_NaN()},
                 {"Infinity", -std::numeric_limits<double>::infinity()},
                 {"\xc3\xa9t\xc3\xa9 \xe6\x9d\xb1\xe4\xba\xac \xf0\x9f\x9a\x8c", 42.0},
                 {"", 5e-324}};
  // The last seven digits are a fraction of a second, .1234567, so a codec that rounds to seconds
  // or milliseconds fails. Across the samples the stamps also cover three kinds and both ends of
  // the tick range.
  awkward.TimeStamp = NetDateTime{639'196'614'151'234'567, DateTimeKind::Local, false};
  SaveRecord empty;
  empty.TimeStamp = NetDateTime{0, DateTimeKind::Utc, false};
  SaveRecord full;
  full.dic = SaveDictionary::WriteDataToDictionary(*DefaultGameData::Create(), 12);
  full.TimeStamp = NetDateTime{NetDateTime::kMaxTicks, DateTimeKind::Unspecified, false};
  SaveRecord large;
  for (int i = 0; i < 1000; ++i) large.dic.emplace_back("key" + std::to_string(i), i * 0.1);
  return {awkward, empty, full, large};
}

}  // namespace

TEST(SaveInterop, PeerFileDecodesAndReencodesByteForByte) {
  ScratchDir dir;
  // The returned Run can be dropped: Peer itself reports a bad exit, and Bytes reports a file that
  // was not written.
  Peer("write-current " + Quoted(dir.File("peer.dat")));
  const std::vector<uint8_t> bytes = Bytes(dir.File("peer.dat"));
  auto record = SaveRecordCodec::Decode(bytes);
  ASSERT_TRUE(record.ok()) << record.message();
  // The peer's file has no CurrentGemBalance, and further down the dictionary reader has to turn
  // that absence into 0 instead of failing.
  EXPECT_EQ(record->dic.size(), 184u);
  EXPECT_EQ(record->Find("CurrentGemBalance"), nullptr);
  ASSERT_NE(record->Find("ActiveQuestIndex"), nullptr);
  EXPECT_EQ(*record->Find("CityBusTicketMultiplier41"), 1.2999999523162842);
  EXPECT_EQ(*record->Find("CurrentBalance"), 2e27);
  // Equal bytes show that decoding lost nothing that encoding needs, including the order of the
  // pairs.
  EXPECT_EQ(SaveRecordCodec::Encode(record.value()).value(), bytes);
  // The values our dictionary reading needs are all there.
  auto loaded = SaveDictionary::ReadDataFromDictionary(record->dic);
  ASSERT_TRUE(loaded.ok()) << loaded.message();
  EXPECT_EQ(loaded->GameData->CurrentGemBalance, 0);
  EXPECT_EQ(loaded->ActiveQuest, 4);
  EXPECT_EQ(loaded->GameData->Cities[8]->Bus->ProfitMultiplier, 1.3f);
}

TEST(SaveInterop, OurFilesAreTheSerializersFiles) {
  ScratchDir dir;
  for (const SaveRecord& r : Samples()) {
    const std::vector<uint8_t> ours = SaveRecordCodec::Encode(r).value();
    // The peer reads ours to the same values...
    WriteText(dir.File("ours.dat"), std::string(ours.begin(), ours.end()));
    // The comparison is on text with the doubles as bit patterns, so the NaN and negative zero
    // samples are checked exactly.
    EXPECT_EQ(Peer("read-current " + Quoted(dir.File("ours.dat"))).out, Describe(r));
    // ...and writes the same bytes from the same values.
    WriteText(dir.File("pairs.txt"), Describe(r));
    // The text from Describe is also the peer's input format, so the serializer builds its file
    // from the same pairs in the same order.
    Peer("write-pairs " + Quoted(dir.File("pairs.txt")) + " " + Quoted(dir.File("theirs.dat")));
    EXPECT_EQ(Bytes(dir.File("theirs.dat")), ours) << r.dic.size() << " pairs";
  }
}

// The comparers a dictionary can be made with: one of the class library's
// that ignores case, one that compares by culture, and a class of the
// writer's own with a field of every kind of value the serializer stores.
const char* const kComparers[] = {"ordinal-ignore-case", "culture-ignore-case", "custom"};

// The same save written with another comparer reads as the same pairs, and
// is written back with the default comparer, which the serializer reads.
TEST(SaveInterop, ADictionaryMadeWithAnotherComparerReadsAndIsWrittenWithTheDefaultOne) {
  ScratchDir dir;
  // The file with the default comparer is the reference for each round: its pairs are what must be
  // read, its bytes what must be written.
  Peer("write-current " + Quoted(dir.File("plain.dat")));
  const std::vector<uint8_t> plain = Bytes(dir.File("plain.dat"));
  auto expected = SaveRecordCodec::Decode(plain);
  ASSERT_TRUE(expected.ok()) << expected.message();
  for (const char* comparer : kComparers) {
    Peer("write-comparer " + Quoted(dir.File("theirs.dat")) + " " + comparer);
    const std::vector<uint8_t> theirs = Bytes(dir.File("theirs.dat"));
    // Proves that the comparer really changed the file. If it did not, the checks below would only
    // repeat the plain case.
    EXPECT_NE(theirs, plain) << comparer;
    auto record = SaveRecordCodec::Decode(theirs);
    ASSERT_TRUE(record.ok()) << comparer << ": " << record.message();
    EXPECT_EQ(Describe(record.value()), Describe(expected.value())) << comparer;
    EXPECT_TRUE(SaveDictionary::ReadDataFromDictionary(record->dic).ok()) << comparer;
    const std::vector<uint8_t> ours = SaveRecordCodec::Encode(record.value()).value();
    // The comparer is not carried over: encoding the decoded record gives the plain file again,
    // whichever comparer the peer used.
    EXPECT_EQ(ours, plain) << comparer;
    WriteText(dir.File("ours.dat"), std::string(ours.begin(), ours.end()));
    EXPECT_EQ(Peer("read-current " + Quoted(dir.File("ours.dat"))).out,
              Peer("read-current " + Quoted(dir.File("theirs.dat"))).out)
        << comparer;
  }
}

// Such a file is the player's game: the boot screen opens its city, the city
// loads it, and the next save is one the serializer reads.
class SaveInteropGame : public depot::testing::TestWorld {};

TEST_F(SaveInteropGame, ASaveWithAnotherComparerOpensItsCity) {
  for (const char* comparer : kComparers) {
    const std::string userData = engine::DataDir::Path() + "/userData";
    ASSERT_TRUE(engine::files::CreateDirectories(userData));
    const std::string save = userData + "/default_1.5.dat";
    // The save has to be in place before the boot scene loads, because that scene decides from it
    // which city to open.
    Peer("write-comparer " + Quoted(save) + " " + comparer);
    RegisterGameScenes();
    engine().LoadScene(build_index::kBoot);
    Seconds(5.2);
    // Fatal, like the check after it, because the lines below go through the instances that exist
    // once the city is open.
    ASSERT_EQ(engine().ActiveScene().buildIndex(), build_index::City(2)) << comparer;
    ASSERT_NE(PersistData::instance.Get(), nullptr);
    const NewGameDataModel& data = *PersistData::instance->GameData;
    EXPECT_EQ(data.ActiveCityIndex, 2) << comparer;
    EXPECT_EQ(data.Player->Level, 37) << comparer;
    // The peer's value for city index 4: 7 + 4 * 31 = 131.
    EXPECT_EQ(data.Cities[4]->Bus->TicketLevel, 7 + 4 * 31) << comparer;
    EXPECT_EQ(GameHandler::instance->CurrentBalance, 2e27) << comparer;
    // The file must be taken as a good save, so no copy with the .unreadable-1 suffix and no "not
    // usable" log line may appear.
    EXPECT_FALSE(SaveFile::Exists(save + ".unreadable-1")) << comparer;
    EXPECT_FALSE(Logged("not usable")) << comparer;

    Seconds(8.1);  // the first save of the scene
    const std::string written = Peer("read-current " + Quoted(save)).out;
    // 4000000000000000 is the bit pattern of 2.0, the active city. The newline in front makes the
    // match start at the beginning of a line, so a longer key ending in ActiveCity cannot satisfy
    // it.
    EXPECT_NE(written.find("\nActiveCity\t4000000000000000\n"), std::string::npos) << comparer << "\n" << written;
    // The next comparer starts from a restarted game and an empty save folder, so nothing written
    // in this round can make it pass.
    Restart();
    depot::testing::RemoveTree(engine::DataDir::Path() + "/userData");
  }
}

TEST(SaveInterop, LegacyGraphsOfEverySizeConvert) {
  ScratchDir dir;
  for (int cities : {0, 2, 9}) {
    const std::string path = dir.File("default.dat");
    Peer("write-legacy " + Quoted(path) + " " + std::to_string(cities));
    auto old = LegacyReader::ReadFile(path);
    ASSERT_TRUE(old.ok()) << old.message();
    ASSERT_EQ(old->Cities.size(), static_cast<size_t>(cities));
    for (int i = 0; i < cities; ++i) {
      EXPECT_EQ(old->Cities[i].Id, i);
      EXPECT_EQ(old->Cities[i].Bus.CapacityLevel, 30 + i);
      EXPECT_EQ(old->Cities[i].Station.StationBuildingTypeCosts.size(), 5u);
    }
    auto converted = LegacyConversion::ConvertOldVersionDataToNew(old.value());
    ASSERT_TRUE(converted.ok()) << converted.message();
    // Only the run with nine cities has old data at index 2 to convert.
    if (cities > 2) {
      EXPECT_TRUE(converted.value()->Cities[2]->GasTank2->IsUnlocked);
    }
    // The current codec must refuse the old format, or an old save could be taken for a new one
    // and skip conversion.
    EXPECT_FALSE(SaveRecordCodec::ReadFile(path).ok());
  }
}

TEST(SaveInterop, LocalTimeAgreesAcrossSummerTimeChanges) {
  // Lord Howe moves its clocks by half an hour instead of a full one, Kolkata keeps a half-hour
  // offset all year, and UTC never changes.
  const char* zones[] = {"Europe/Berlin", "America/New_York", "Australia/Lord_Howe", "Asia/Kolkata", "UTC"};
  // Around the 2025 changes in Europe and North America, and in 2100.
  const int64_t instants[] = {1743296400 - 1, 1743296400, 1743298200, 1761438600, 1761442200, 1761458400,
                              1762061400,     1762063200, 1741503600, 1741507200, 4102444800};
  const char* saved = std::getenv("TZ");
  // The value is copied at once, because the setenv calls below may invalidate the pointer that
  // getenv returned.
  const std::string before = saved != nullptr ? saved : "";
  for (const char* zone : zones) {
    // This changes the zone of the test process, and tzset makes the C library take it up. The
    // peer gets the same zone through its command line.
    setenv("TZ", zone, 1);
    tzset();
    for (int64_t t : instants) {
      std::istringstream peer(Peer("local-ticks " + std::to_string(t), zone).out);
      int64_t ticks = 0;
      uint64_t kindBits = 0;
      peer >> ticks >> kindBits;
      const NetDateTime ours =
          NetDateTime::FromSystemTime(std::chrono::system_clock::time_point(std::chrono::seconds(t)));
      EXPECT_EQ(ours.ticks, ticks) << zone << " at " << t;
      // The two top bits are compared as well because ticks cannot settle a repeated hour:
      // 1761438600 and 1761442200 are both 02:30 in Berlin, before and after the clocks go back.
      EXPECT_EQ(ours.ToRaw() >> 62, kindBits) << zone << " at " << t;
    }
  }
  // Other tests run in this process, so the zone is put back, or removed if there was none.
  if (saved != nullptr) {
    setenv("TZ", before.c_str(), 1);
  } else {
    unsetenv("TZ");
  }
  tzset();
}
