/*
 * Checks the conversion between the game model and a flat list of named doubles, in both
 * directions. Most tests write a default model to pairs, change a few of them and read the result
 * back, so each input differs from a good save only in what the test names. Together they fix the
 * order of the keys, which keys may be absent, how doubles are narrowed, and which values are
 * repaired rather than refused. Each test builds its own model, so none depends on another.
 */
#include "game/persistence/save_dictionary.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "game/core/default_game_data.h"
#include "game/core/new_game_data_model.h"

namespace {

// Returns the first match. A missing key fails the test and yields NaN, which compares equal to
// nothing, so the caller's own comparison fails as well.
double ValueOf(const SaveDictionary::Pairs& dic, const std::string& key) {
  for (const auto& [k, v] : dic)
    if (k == key) return v;
  ADD_FAILURE() << "no key " << key;
  return NAN;
}

// Changes only keys that are already there; an absent key leaves the list as it was. To add a
// pair, use emplace_back.
void Set(SaveDictionary::Pairs& dic, const std::string& key, double value) {
  for (auto& [k, v] : dic)
    if (k == key) v = value;
}

void Remove(SaveDictionary::Pairs& dic, const std::string& key) {
  std::erase_if(dic, [&](const auto& p) { return p.first == key; });
}

}  // namespace

TEST(SaveDictionary, DefaultStateWrites184PairsInTableOrder) {
  auto data = DefaultGameData::Create();
  // The gem balance is passed as an argument, and the 7 checked below shows that this value is the
  // one written.
  const SaveDictionary::Pairs dic = SaveDictionary::WriteDataToDictionary(*data, 7);
  ASSERT_EQ(dic.size(), 184u);
  const char* globals[] = {"Music",
                           "SFX",
                           "Haptic",
                           "IsTutorialCompleted",
                           "PlayerLevel",
                           "PlayerProgress",
                           "ActiveCity",
                           "ProfitBoostDuration",
                           "ProfitBoostCount",
                           "SpeedBoostDuration",
                           "SpeedBoostCount",
                           "CurrentBalance",
                           "CurrentGemBalance"};
  for (size_t i = 0; i < std::size(globals); ++i) EXPECT_EQ(dic[i].first, globals[i]);
  // The globals fill positions 0 to 12 and each city takes 19: the first has 13 to 31, the second
  // starts at 32, and nine cities end at 184. A city key ends in the zero-based city index
  // followed by 1, so the ninth city's keys end in 81.
  EXPECT_EQ(dic[13].first, "CityUnlocked01");
  EXPECT_EQ(dic[31].first, "StationMultiplierCapacity01");
  EXPECT_EQ(dic[32].first, "CityUnlocked11");
  EXPECT_EQ(dic.back().first, "StationMultiplierCapacity81");
  EXPECT_EQ(ValueOf(dic, "CityUnlocked01"), 1.0);
  for (int i = 1; i < 9; ++i) EXPECT_EQ(ValueOf(dic, SaveDictionary::CityKey("CityUnlocked", i)), 0.0);
  EXPECT_EQ(ValueOf(dic, "ActiveCity"), 0.0);
  EXPECT_EQ(ValueOf(dic, "CurrentBalance"), data->CurrentBalance);
  EXPECT_EQ(ValueOf(dic, "CurrentGemBalance"), 7.0);
  EXPECT_EQ(ValueOf(dic, "CityStationCapacityMultiplier31"), 1.0);
}

TEST(SaveDictionary, WriteThenReadKeepsEverySavedFieldAndNothingElse) {
  auto data = DefaultGameData::Create();
  data->Player->CurrentProgress = 0.35f;
  data->Player->Level = 12;
  data->CurrentBalance = 2e27;
  data->ActiveCityIndex = 3;
  data->GameSettings->SoundFx = false;
  data->Boosts->SpeedBoostDuration = 99.5f;
  NewCityModel& city = *data->Cities[3];
  city.IsUnlocked = true;
  city.Station->StationBuildingType = 4;
  city.Station->CapacityMultiplier2 = 1.05f;
  city.Station->QueueCapacityLevel = 5;  // not saved
  city.Bus->TicketMultiplier = 1.15f;
  // A float widened to double and narrowed again is unchanged, so even this rounded product can be
  // compared for exact equality.
  city.Bus->ProfitMultiplier = 1.1f * 1.2f;
  city.People->DensityMultiplier = 1.1f;
  city.Trees->IsUnlocked = true;
  // The 42 gems go in through the argument and must come back in the loaded model.
  auto loaded = SaveDictionary::ReadDataFromDictionary(SaveDictionary::WriteDataToDictionary(*data, 42));
  ASSERT_TRUE(loaded.ok()) << loaded.message();
  const NewGameDataModel& back = *loaded->GameData;
  EXPECT_EQ(back.Player->CurrentProgress, 0.35f);
  EXPECT_EQ(back.Player->Level, 12);
  EXPECT_EQ(back.CurrentBalance, 2e27);
  EXPECT_EQ(back.CurrentGemBalance, 42);
  EXPECT_EQ(back.ActiveCityIndex, 3);
  EXPECT_FALSE(back.GameSettings->SoundFx);
  EXPECT_TRUE(back.GameSettings->Notifications);
  EXPECT_EQ(back.Boosts->SpeedBoostDuration, 99.5f);
  const NewCityModel& c = *back.Cities[3];
  EXPECT_TRUE(c.IsUnlocked);
  EXPECT_EQ(c.Station->StationBuildingType, 4);
  EXPECT_EQ(c.Station->CapacityMultiplier2, 1.05f);
  // The level set to 5 above has no key, so loading yields the catalogue's value for that city.
  EXPECT_EQ(c.Station->QueueCapacityLevel, DefaultGameData::Create()->Cities[3]->Station->QueueCapacityLevel);
  EXPECT_EQ(c.Bus->TicketMultiplier, 1.15f);
  EXPECT_EQ(c.Bus->ProfitMultiplier, 1.1f * 1.2f);
  EXPECT_EQ(c.People->DensityMultiplier, 1.1f);
  EXPECT_TRUE(c.Trees->IsUnlocked);
  // The quest is optional: the writer produced no ActiveQuestIndex, so the result holds no value
  // rather than 0.
  EXPECT_FALSE(loaded->ActiveQuest.has_value());
}

TEST(SaveDictionary, ReadsOlderAndOddDictionaries) {
  auto dic = SaveDictionary::WriteDataToDictionary(*DefaultGameData::Create(), 5);
  // A save without gems is accepted and loads as 0, whereas one without CurrentBalance is refused.
  Remove(dic, "CurrentGemBalance");
  // A flag just below 1 loads as false, so flags are neither rounded nor treated as true for any
  // non-zero value.
  Set(dic, "Music", 0.999);
  Set(dic, "PlayerLevel", 7.9);
  Set(dic, "CityBusTicketLevel01", -3.7);
  dic.emplace_back("ActiveQuestIndex", 4.6);
  // Only the cities the file lists are read; the rest stay as in the catalogue.
  for (size_t i = 2; i < 9; ++i)
    std::erase_if(dic, [i](const auto& p) {
      // The next-to-last character of a city key is the city index. Indices 2 to 8 are erased,
      // which leaves two whole cities; the size check keeps the index inside short keys.
      return p.first.size() > 2 && p.first[p.first.size() - 2] == '0' + static_cast<int>(i);
    });
  Set(dic, "CityBusTicketLevel11", 33);
  auto loaded = SaveDictionary::ReadDataFromDictionary(dic);
  ASSERT_TRUE(loaded.ok()) << loaded.message();
  EXPECT_EQ(loaded->GameData->CurrentGemBalance, 0);
  EXPECT_FALSE(loaded->GameData->GameSettings->Music);
  EXPECT_EQ(loaded->GameData->Player->Level, 7);
  EXPECT_EQ(loaded->GameData->Cities[0]->Bus->TicketLevel, 1);  // truncated to -3, then brought into range
  EXPECT_EQ(loaded->GameData->Cities[1]->Bus->TicketLevel, 33);
  EXPECT_EQ(loaded->GameData->Cities[2]->Bus->TicketLevel, DefaultGameData::Create()->Cities[2]->Bus->TicketLevel);
  // 4.6 is truncated to 4, as the player level is from 7.9 to 7.
  EXPECT_EQ(loaded->ActiveQuest, 4);
}

TEST(SaveDictionary, RefusesDictionariesThatAreNotASave) {
  const auto good = SaveDictionary::WriteDataToDictionary(*DefaultGameData::Create(), 0);
  auto noBalance = good;
  Remove(noBalance, "CurrentBalance");
  auto noCityKey = good;
  // The fifth city is still listed but lacks one key. A whole city may be absent, as in the test
  // above, but a listed one must be complete.
  Remove(noCityKey, "StationMultiplierTicket41");
  auto tenCities = good;
  // The catalogue's nine cities use the indices 0 to 8, so index 9 announces a tenth that has no
  // place in the model.
  tenCities.emplace_back("CityUnlocked91", 1.0);
  auto unreadOnly = good;
  Remove(unreadOnly, "CityStationCapacityMultiplier51");  // never read, so not required
  for (const auto* dic : {&noBalance, &noCityKey, &tenCities}) {
    auto loaded = SaveDictionary::ReadDataFromDictionary(*dic);
    ASSERT_FALSE(loaded.ok());
    // All three must fail for the same reason, so a refusal with another error does not pass.
    EXPECT_EQ(loaded.error(), SaveError::UnexpectedShape);
  }
  EXPECT_TRUE(SaveDictionary::ReadDataFromDictionary(unreadOnly).ok());
}

TEST(SaveDictionary, NarrowingNeverInvokesUndefinedConversions) {
  const double inf = std::numeric_limits<double>::infinity();
  EXPECT_EQ(SaveDictionary::ToInt(7.9), 7);
  EXPECT_EQ(SaveDictionary::ToInt(-7.9), -7);
  // Casting a double that does not fit into an int is undefined in C++, so ToInt goes to the
  // nearest limit instead, and NaN becomes 0.
  EXPECT_EQ(SaveDictionary::ToInt(1e300), INT32_MAX);
  EXPECT_EQ(SaveDictionary::ToInt(-inf), INT32_MIN);
  EXPECT_EQ(SaveDictionary::ToInt(std::nan("")), 0);
  EXPECT_EQ(SaveDictionary::ToFloat(1.05), 1.05f);
  EXPECT_EQ(SaveDictionary::ToFloat(1e300), std::numeric_limits<float>::infinity());
  // 1e39 is beyond the largest float, about 3.4e38, so it becomes an infinity of the same sign.
  EXPECT_EQ(SaveDictionary::ToFloat(-1e39), -std::numeric_limits<float>::infinity());
  EXPECT_TRUE(std::isnan(SaveDictionary::ToFloat(std::nan(""))));
}

namespace {

// However a save was edited or damaged, what loads is a sane game: each
// value outside its range is brought into it, a value that is no finite
// number takes its fresh value, and the load names what it changed.
TEST(SaveDictionary, EveryValueIsBroughtIntoItsRange) {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  const double inf = std::numeric_limits<double>::infinity();
  // Finite values move to the nearest bound: 50000 s of boost becomes 43200, and station type 99
  // becomes 6. Infinity is not clamped but replaced by the fresh value, so an infinite boost loads
  // as 0.
  const struct {
    const char* key;
    double saved;
    double loaded;  // as written back
  } cases[] = {
      {"ProfitBoostDuration", nan, 0},
      {"ProfitBoostDuration", 1e30, 43200},
      {"ProfitBoostDuration", -5, 0},
      {"SpeedBoostDuration", inf, 0},
      {"SpeedBoostDuration", 50000, 43200},
      {"ProfitBoostCount", -3, 0},
      {"PlayerLevel", 0, 1},
      {"PlayerLevel", 1e12, SaveDictionary::kMaxLevel},
      {"PlayerProgress", nan, 0},
      {"CurrentBalance", nan, 0},
      {"CurrentBalance", -inf, 0},
      {"CurrentBalance", -10, 0},
      {"CurrentGemBalance", -1, 0},
      {"CityStationType01", 99, 6},
      {"CityBusTicketLevel01", -7, 1},
      {"CityBusSpeedLevel31", 3e9, SaveDictionary::kMaxLevel},
      {"CityBusTicketMultiplier01", nan, 1},
      {"CityBusTicketMultiplier01", 1e30, 2},
      {"CityStationAttractionMultiplier21", -1, 0},
      {"StationMultiplierTicket01", inf, 1},  // named, and then the station type's own factor
  };
  for (const auto& c : cases) {
    // Each case starts from a fresh default save with one key changed, so exactly one repair can
    // be expected.
    SaveDictionary::Pairs dic = SaveDictionary::WriteDataToDictionary(*DefaultGameData::Create(), 0);
    Set(dic, c.key, c.saved);
    auto loaded = SaveDictionary::ReadDataFromDictionary(dic);
    ASSERT_TRUE(loaded.ok()) << c.key;
    // Writing the loaded model out again lets every case be checked by its key, without naming the
    // model field behind it.
    const auto again = SaveDictionary::WriteDataToDictionary(*loaded->GameData, loaded->GameData->CurrentGemBalance);
    EXPECT_EQ(ValueOf(again, c.key), c.loaded) << c.key << " saved as " << c.saved;
    // The size is asserted first because the next line indexes the list.
    ASSERT_EQ(loaded->Repaired.size(), 1u) << c.key;
    EXPECT_EQ(loaded->Repaired[0], c.key);
  }
  // Values in range load untouched and unnamed.
  auto sane =
      SaveDictionary::ReadDataFromDictionary(SaveDictionary::WriteDataToDictionary(*DefaultGameData::Create(), 5));
  ASSERT_TRUE(sane.ok());
  // Guards against a range that is too narrow: a default value outside it would be reported as
  // repaired on every load.
  EXPECT_TRUE(sane->Repaired.empty());
}

}  // namespace
