/*
 * Checks that the decoder turns a stored .NET binary graph into the legacy model and turns away
 * graphs of another shape. The good file is read field by field first. Copies of it with a single
 * name altered, and a save in the current format, must then all fail with the same error.
 */
#include "game/persistence/legacy_reader.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "persistence_test_support.h"

using namespace persistence_test;

namespace {

// Replaces every occurrence of `from` by `to` (of the same length).
std::vector<uint8_t> Patch(std::vector<uint8_t> bytes, const std::string& from, const std::string& to) {
  auto it = std::search(bytes.begin(), bytes.end(), from.begin(), from.end());
  // A pattern that is not in the file fails the test here; otherwise a case could pass on bytes
  // that were never altered.
  EXPECT_NE(it, bytes.end()) << from;
  for (; it != bytes.end(); it = std::search(it, bytes.end(), from.begin(), from.end())) {
    // copy returns the position after the written text, so the search moves on and ends. Equal
    // length matters because the format stores each string behind its length; a longer text would
    // also overwrite what follows.
    it = std::copy(to.begin(), to.end(), it);
  }
  return bytes;
}

}  // namespace

// The graph the .NET serializer wrote for two cities, field by field.
TEST(LegacyReader, ReadsTheSerializersGraph) {
  auto model = LegacyReader::Decode(DataFile("peer_legacy_2cities.dat"));
  ASSERT_TRUE(model.ok()) << model.message();
  const legacy::GameDataModel& m = model.value();
  EXPECT_EQ(m.WorldName, "Default");
  EXPECT_EQ(m.ActiveCityIndex, 0);
  EXPECT_EQ(m.Player.Level, 17);
  EXPECT_EQ(m.Player.CurrentProgress, 0.35f);
  EXPECT_TRUE(m.Player.IsTutorialCompleted);
  EXPECT_EQ(m.Player.LevelRewardMultiplier, 2.2f);
  EXPECT_EQ(m.CurrentBalance, 123456789.25);
  EXPECT_EQ(m.TimeStamp.kind, DateTimeKind::Local);
  // The first 19 characters end at the seconds. The rest is left out because the offset of a local
  // time depends on the zone of the machine running the test.
  EXPECT_EQ(m.TimeStamp.ToIso8601().substr(0, 19), "2025-03-30T02:30:00");
  EXPECT_FALSE(m.GameSettings.Music);
  EXPECT_TRUE(m.GameSettings.SoundFx);
  EXPECT_FALSE(m.GameSettings.Notifications);
  EXPECT_TRUE(m.GameSettings.HapticFeedBack);
  EXPECT_EQ(m.Boosts.ProfitBoostDuration, 1234.5f);
  EXPECT_EQ(m.Boosts.FreeRewardProgress, 2);
  ASSERT_EQ(m.Cities.size(), 2u);  // _size counts, not the capacity of the backing array
  const auto& c1 = m.Cities[1];
  EXPECT_EQ(c1.Id, 1);
  EXPECT_EQ(c1.Name, "City 1");
  EXPECT_FALSE(c1.IsUnlocked);
  EXPECT_EQ(c1.UnlockCost, 2e6);
  EXPECT_EQ(c1.Bus.TicketLevel, 11);
  EXPECT_EQ(c1.Bus.Parameters.SpeedBaseVal, 1.3f);
  EXPECT_EQ(c1.Bus.Parameters.CapacityBaseVal, 4);
  EXPECT_EQ(c1.People.DensityLevel, 41);
  EXPECT_EQ(c1.People.Parameters.DensityBaseVal, 12.5f);
  EXPECT_EQ(c1.Station.StationBuildingType, 0);
  EXPECT_EQ(c1.Station.StationBuildingTypeCosts, (std::vector<double>{1e3, 1e4, 1e5, 1e6, 1e7}));
  EXPECT_EQ(c1.Station.CurrentPeopleCountInStation, 61);
  EXPECT_EQ(c1.Station.QueueCapacityLevel, 91);
  EXPECT_EQ(c1.Station.Parameters.QueueCapacityCostIncrease, 1.25);
  EXPECT_EQ(c1.GasTank1.Name, "GasTank1");
  EXPECT_FALSE(c1.GasTank1.IsUnlocked);
  EXPECT_TRUE(c1.Bank.IsUnlocked);
}

// Renaming `<Level>k__` hits the backing field .NET generates for the Level property, so the
// expected field is absent. The tab before CityModel is byte 9, the length prefix of that
// nine-letter name, so the pattern matches the class name as a whole string and not the mention
// inside the list's type name. The current save is undamaged, which shows that a readable graph of
// the wrong classes is refused too.
TEST(LegacyReader, RefusesGraphsThatAreNotTheGames) {
  const std::vector<uint8_t> good = DataFile("peer_legacy_2cities.dat");
  struct Case {
    const char* name;
    std::vector<uint8_t> bytes;
  } cases[] = {
      {"missing field", Patch(good, "<Level>k__", "<Lever>k__")},
      {"other root class", Patch(good, "GameDataModel", "GameDataModem")},
      {"other library", Patch(good, "Core, Version", "Cora, Version")},
      {"other city class", Patch(good, "\tCityModel", "\tCityModem")},
      {"other list class", Patch(good, "List`1[[CityModel", "List`2[[CityModel")},
      {"current save", DataFile("peer_current.dat")},
  };
  for (const Case& c : cases) {
    auto model = LegacyReader::Decode(c.bytes);
    ASSERT_FALSE(model.ok()) << c.name;
    EXPECT_EQ(model.error(), SaveError::UnexpectedShape) << c.name << ": " << model.message();
  }
}
