// An hour of headless play on the desktop's stand-in network, with the
// player asking for one rewarded advertisement: the summary counts what
// went on screen, and no interstitial ever does.
#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "app/loops.h"
#include "app/options.h"
#include "support/test_world.h"

namespace {

TEST(HeadlessAds, AnHourOnTheStandInShowsTheAskedForRewardedAdAndNoInterstitial) {
  const std::string dir = depot::testing::MakeTempDir("depot-headless-ads");
  const std::string script = dir + "/speed_boost.txt";
  // The city is on screen from 5 s on; the speed boost's dialog asks for the advertisement.
  std::ofstream(script) << "at 20 tap SpeedBoostButton\n"
                           "at 21 tap AddSpeedBoostButton\n";
  depot::app::Options options;
  options.mode = depot::app::Options::Mode::Headless;
  options.dataDir = dir + "/data";
  options.script = script;
  options.seconds = 3600;
  options.secondsGiven = true;
  ::testing::internal::CaptureStdout();
  const int status = depot::app::RunHeadless(options);
  const std::string summary = ::testing::internal::GetCapturedStdout();
  EXPECT_EQ(status, 0) << summary;
  EXPECT_NE(summary.find("\"ads\":{\"interstitial\":0,\"rewarded\":1}}"), std::string::npos) << summary;
  depot::testing::RemoveTree(dir);
}

}  // namespace
