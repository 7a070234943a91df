/*
 * Checks the step from the old save model to the new one. A stored legacy graph is decoded and
 * converted, then compared with literals known from that graph and with a second catalogue
 * instance, which tells copied fields from untouched ones. A model with too many cities must be
 * refused.
 */
#include "game/persistence/legacy_conversion.h"

#include <gtest/gtest.h>

#include "game/core/default_game_data.h"
#include "game/core/new_game_data_model.h"
#include "game/persistence/legacy_reader.h"
#include "persistence_test_support.h"

using namespace persistence_test;

// The serializer's two-city legacy graph fills the first two cities and leaves
// the other seven, and everything the old format lacked, at catalogue values.
TEST(LegacyConversion, CopiesTheOldFieldsOverTheCatalogue) {
  auto old = LegacyReader::Decode(DataFile("peer_legacy_2cities.dat"));
  ASSERT_TRUE(old.ok()) << old.message();
  auto converted = LegacyConversion::ConvertOldVersionDataToNew(old.value());
  ASSERT_TRUE(converted.ok()) << converted.message();
  const NewGameDataModel& data = *converted.value();
  // Expected defaults are taken from a fresh catalogue, not written as numbers, so the test still
  // holds when the catalogue is rebalanced.
  const auto fresh = DefaultGameData::Create();
  EXPECT_EQ(data.CurrentBalance, 123456789.25);
  EXPECT_EQ(data.TimeStamp.Ticks, old->TimeStamp.ticks);
  EXPECT_EQ(data.TimeStamp.Kind, DateTime::KindLocal);
  EXPECT_EQ(data.CurrentGemBalance, 0);
  EXPECT_EQ(data.Player->Level, 17);
  EXPECT_EQ(data.Player->CurrentProgress, 0.35f);
  EXPECT_TRUE(data.Player->IsTutorialCompleted);
  EXPECT_EQ(data.Player->CurrentLevelTarget, fresh->Player->CurrentLevelTarget);
  EXPECT_FALSE(data.GameSettings->Music);
  EXPECT_FALSE(data.GameSettings->Notifications);
  EXPECT_EQ(data.Boosts->ProfitBoostDuration, 1234.5f);
  EXPECT_EQ(data.Boosts->SpeedBoostDuration, fresh->Boosts->SpeedBoostDuration);
  EXPECT_EQ(data.Boosts->FreeRewardTimer, fresh->Boosts->FreeRewardTimer);
  ASSERT_EQ(data.Cities.size(), 9u);
  // The levels in this city all differ (11, 21, 31, 41 and so on), so a value copied into the
  // wrong field shows up.
  const NewCityModel& c1 = *data.Cities[1];
  EXPECT_FALSE(c1.IsUnlocked);
  EXPECT_EQ(c1.Bus->TicketLevel, 11);
  EXPECT_EQ(c1.Bus->SpeedLevel, 21);
  EXPECT_EQ(c1.Bus->CapacityLevel, 31);
  EXPECT_EQ(c1.People->DensityLevel, 41);
  EXPECT_EQ(c1.People->SpeedLevel, fresh->Cities[1]->People->SpeedLevel);
  EXPECT_EQ(c1.Station->StationBuildingType, 0);  // the caller raises it to 1
  EXPECT_EQ(c1.Station->CurrentPeopleCountInStation, 61);
  EXPECT_EQ(c1.Station->StationCapacityLevel, 81);
  // The graph does hold a queue level, 91, but the conversion must keep the catalogue's. The
  // unlock cost and name below are treated the same way.
  EXPECT_EQ(c1.Station->QueueCapacityLevel, fresh->Cities[1]->Station->QueueCapacityLevel);
  EXPECT_TRUE(c1.Bank->IsUnlocked);
  EXPECT_EQ(c1.UnlockCost, fresh->Cities[1]->UnlockCost);
  EXPECT_EQ(c1.Name, fresh->Cities[1]->Name);
  EXPECT_TRUE(data.Cities[0]->GasTank1->IsUnlocked);
  // Starts at 2 because the graph filled cities 0 and 1; the size check above makes indexes up to
  // 8 valid.
  for (size_t i = 2; i < 9; ++i) {
    EXPECT_EQ(data.Cities[i]->IsUnlocked, fresh->Cities[i]->IsUnlocked) << i;
    EXPECT_EQ(data.Cities[i]->Bus->TicketLevel, fresh->Cities[i]->Bus->TicketLevel) << i;
  }
}

TEST(LegacyConversion, RefusesMoreCitiesThanTheCatalogueHas) {
  legacy::GameDataModel old;
  // One more than the catalogue's nine. The surplus city must cause an error, not be dropped
  // silently.
  old.Cities.resize(10);
  auto converted = LegacyConversion::ConvertOldVersionDataToNew(old);
  ASSERT_FALSE(converted.ok());
  EXPECT_EQ(converted.error(), SaveError::UnexpectedShape);
}
