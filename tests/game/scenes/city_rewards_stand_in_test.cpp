// The desktop's stand-in advertisements in a city as the game builds it:
// without a network account no interstitial ever fills, although the
// player-level schedule keeps asking, and the rewarded advertisements the
// player asks for are short stand-ins that say so and close by themselves.
// A network set up to fill interstitials, or the full stand-in, behaves as
// a real network does.
#include <gtest/gtest.h>

#include <string>

#include "engine/services/ad_network.h"
#include "engine/time.h"
#include "engine/ui/text.h"
#include "game/core/boost_model.h"
#include "game/core/live_game_data.h"
#include "game/core/new_game_data_model.h"
#include "game/rewards/ad_stand_in.h"
#include "support/city_game.h"

namespace {

using engine::AdFormat;

class CityStandInAds : public depot::testing::CityGame {
 protected:
  static engine::AdNetwork& network() { return engine::AdNetwork::Get(); }
  // Runs frames for `seconds` of real time (advertisements count in it).
  void RealSeconds(double seconds) {
    const double until = engine::Time::unscaledTime() + seconds;
    while (engine::Time::unscaledTime() < until) Frames(1);
  }
};

TEST_F(CityStandInAds, TheInterstitialScheduleShowsOnlyWhatAFillingNetworkHas) {
  for (bool fills : {false, true}) {
    SCOPED_TRACE(fills ? "a network that fills interstitials" : "the default stand-in");
    Restart();
    OpenCity(0);
    if (fills) network().settings().fillsInterstitials = true;  // before the network's first load
    Seconds(59);
    EXPECT_EQ(network().Shown(AdFormat::Interstitial), 0) << "nothing in the first minute";
    Seconds(2);
    if (!fills) {
      EXPECT_FALSE(network().IsShowingFullScreenAd());
      EXPECT_TRUE(Logged("Interstitial ad not ready")) << "the schedule runs and finds none";
      Seconds(600);
      EXPECT_EQ(network().Shown(AdFormat::Interstitial), 0);
      EXPECT_GT(network().LoadRequests(AdFormat::Interstitial), 3) << "it keeps asking the network";
      continue;
    }
    ASSERT_TRUE(network().IsShowingFullScreenAd());
    EXPECT_EQ(network().ShowingFormat(), AdFormat::Interstitial);
    EXPECT_EQ(network().Shown(AdFormat::Interstitial), 1);
    WaitForAdToClose();
    Seconds(57);
    EXPECT_EQ(network().Shown(AdFormat::Interstitial), 1) << "the next one waits 60 s after the close";
    Seconds(4);
    EXPECT_EQ(network().Shown(AdFormat::Interstitial), 2);
  }
}

TEST_F(CityStandInAds, ARewardedStandInLastsAtMostFiveSecondsAndSaysWhatItIs) {
  struct Case {
    const char* name;
    bool full;  // DEPOT_AD_STANDIN=full, set on the network as the scene would
  };
  for (const Case& c : {Case{"short stand-in", false}, Case{"full stand-in", true}}) {
    SCOPED_TRACE(c.name);
    Restart();
    OpenCity(0);
    if (c.full) ApplyAdStandIn(AdStandIn::Full, network().settings());
    network().SetClosesByItself(false);  // as with a window
    ASSERT_TRUE(WaitForRewardedAd());
    const float boostBefore = LiveGameData::Get()->Boosts->SpeedBoostDuration;
    Tap("SpeedBoostButton");
    Tap("AddSpeedBoostButton");
    ASSERT_TRUE(network().IsShowingFullScreenAd());
    EXPECT_EQ(network().ShowingFormat(), AdFormat::Rewarded);
    EXPECT_GT(LiveGameData::Get()->Boosts->SpeedBoostDuration, boostBefore) << "the reward is paid as it starts";
    engine::GameObject* title = Named("AdTitle");
    ASSERT_NE(title, nullptr);
    EXPECT_EQ(title->GetComponent<engine::Text>()->text, c.full ? "Rewarded advertisement" : "Stand-in advertisement");
    EXPECT_EQ(Named("AdNote") != nullptr, !c.full) << "the stand-in says why it is one";
    if (!c.full) {
      EXPECT_LE(network().FullScreenSecondsLeft(), 5.0f);
    }

    RealSeconds(5.1);
    EXPECT_EQ(network().IsShowingFullScreenAd(), c.full) << "only the full one waits for its close button";
    EXPECT_EQ(Named("AdOverlay") != nullptr, c.full);
    EXPECT_EQ(network().Shown(AdFormat::Rewarded), 1);
    EXPECT_EQ(network().Shown(AdFormat::Interstitial), 0);
  }
}

}  // namespace
