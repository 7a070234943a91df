// A scripted playthrough of the upgrade panels through the real UI: the
// script taps the panel buttons and the buy buttons by name, and the run's
// summary shows the new levels and a balance lower by exactly the prices.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "app/loops.h"
#include "app/options.h"
#include "game/core/default_game_data.h"
#include "game/core/new_game_data_model.h"
#include "support/test_world.h"

namespace {

// The number after "name": in the summary line.
double Field(const std::string& summary, const std::string& name) {
  const std::string key = "\"" + name + "\":";
  const size_t at = summary.find(key);
  if (at == std::string::npos) {
    ADD_FAILURE() << name << " missing from " << summary;
    return -1;
  }
  return std::strtod(summary.c_str() + at + key.size(), nullptr);
}

TEST(UpgradeScript, TappedPurchasesRaiseTheLevelsAndChargeThePrices) {
  const char* source = std::getenv("DEPOT_SOURCE_DIR");
  ASSERT_NE(source, nullptr);
  const std::string dir = depot::testing::MakeTempDir("depot-upgrade-script");
  depot::app::Options options;
  options.mode = depot::app::Options::Mode::Headless;
  options.dataDir = dir;
  options.script = std::string(source) + "/tests/scripts/buy_upgrades.txt";
  ::testing::internal::CaptureStdout();
  const int status = depot::app::RunHeadless(options);
  const std::string summary = ::testing::internal::GetCapturedStdout();
  ASSERT_EQ(status, 0) << summary;

  // The prices of a new game's first purchases.
  auto data = DefaultGameData::Create();
  NewCityModel& city = *data->Cities[0];
  double paid = city.Bus->TicketNextCost();
  city.Bus->TicketLevel += 1;
  paid += city.Bus->TicketNextCost();
  city.Bus->TicketLevel += 1;
  paid += city.Bus->CapacityNextCost();
  paid += city.Station->StationCapacityNextCost();

  ASSERT_EQ(Field(summary, "passengers_served"), 0) << "a ticket was paid during the script: " << summary;
  EXPECT_EQ(Field(summary, "TicketLevel"), city.Bus->TicketLevel);
  EXPECT_EQ(Field(summary, "CapacityLevel"), city.Bus->CapacityLevel + 1);
  EXPECT_EQ(Field(summary, "StationCapacityLevel"), city.Station->StationCapacityLevel + 1);
  EXPECT_EQ(Field(summary, "SpeedLevel"), city.Bus->SpeedLevel);
  EXPECT_EQ(Field(summary, "balance"), data->CurrentBalance - paid);
  depot::testing::RemoveTree(dir);
}

}  // namespace
