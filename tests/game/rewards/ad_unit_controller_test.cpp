/*
 * Drives the advertisement controller against the engine's ad network, from initialisation and
 * loading to showing, closing and retrying. The fixture sets the network to fill requests without
 * errors, and a test that needs failures lowers the fill rate itself. Loading and showing finish
 * over later frames, so the tests step the world and then read state from the controller, the
 * network, the log and the time scale. The completion event is static, so the fixture subscribes
 * before a test and unsubscribes after it.
 */
#include "game/rewards/ad_unit_controller.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/services/ad_network.h"
#include "engine/time.h"
#include "support/test_world.h"

namespace {

class AdUnitControllerTest : public depot::testing::TestWorld {
 protected:
  void SetUp() override {
    TestWorld::SetUp();
    network().settings().fillRate = 1;
    network().settings().networkErrorRate = 0;
    AdUnitController::InterstitialAdCompleted.Add(this, [this] { ++interstitialsCompleted; });
  }
  void TearDown() override {
    // The handler captures this fixture, while the static event outlives it. Left subscribed, it
    // would increment a counter in a destroyed object during a later test.
    AdUnitController::InterstitialAdCompleted.Remove(this);
    TestWorld::TearDown();
  }
  engine::AdNetwork& network() { return engine::AdNetwork::Get(); }

  // The ids are filled in before a frame runs, and the banner test asks the network about the same
  // "banner-unit" string.
  AdUnitController* Create() {
    auto* c = engine::GameObject::Create("AdUnitController")->AddComponent<AdUnitController>();
    c->_settings.sdkKey = "test-key";
    c->_settings.androidRewardedUnitId = "rewarded-unit";
    c->_settings.androidInterstitialUnitId = "interstitial-unit";
    c->_settings.androidBannerUnitId = "banner-unit";
    return c;
  }
  // Enough real time for the initialisation and a load to answer.
  void WaitForLoads() { Frames(60 * 4); }

  int interstitialsCompleted = 0;
};

TEST_F(AdUnitControllerTest, InitialisesThenLoadsBothUnitsAndCreatesTheBanner) {
  AdUnitController* ads = Create();
  EXPECT_FALSE(ads->IsRewardedReady());
  WaitForLoads();
  EXPECT_TRUE(network().IsInitialized());
  EXPECT_TRUE(ads->IsRewardedReady());
  EXPECT_TRUE(ads->IsInterstitialReady());
  EXPECT_FALSE(network().IsBannerVisible("banner-unit"));
  ads->ShowBanner();
  EXPECT_TRUE(network().IsBannerVisible("banner-unit"));
}

TEST_F(AdUnitControllerTest, ReadyRequestCallsBackTrueBeforeTheAdShowsAndASecondRequestGetsFalse) {
  AdUnitController* ads = Create();
  WaitForLoads();
  std::vector<bool> answers;
  bool showingWhenCalled = true;
  ads->ShowRewardedAd("boost_2xmoney", [&](bool ok) {
    answers.push_back(ok);
    showingWhenCalled = network().IsShowingFullScreenAd();
  });
  // The first request has already taken the advertisement, so this one is answered false at once.
  // It still overwrites the stored short code, which is why "boost_2xspeed" is expected below.
  ads->ShowRewardedAd("boost_2xspeed", [&](bool ok) { answers.push_back(ok); });
  EXPECT_EQ(answers, (std::vector<bool>{true, false}));
  EXPECT_FALSE(showingWhenCalled);
  EXPECT_EQ(ads->_currentRewardedShortCode, "boost_2xspeed");
  EXPECT_EQ(engine::Time::timeScale(), 0.0f);
  EXPECT_TRUE(Logged("xxx -> RewardedAdNotReady"));
  Frames(1);
  EXPECT_TRUE(ads->RewardedAdIsWatching());
}

TEST_F(AdUnitControllerTest, ClosingARewardedAdRestoresTheClockAndLoadsTheNext) {
  AdUnitController* ads = Create();
  WaitForLoads();
  // Initialisation has already caused load requests, so the test compares against this count
  // rather than a fixed number.
  const int loadsBefore = network().LoadRequests(engine::AdFormat::Rewarded);
  ads->ShowRewardedAd("x", nullptr);
  engine::Time::SetTimeScale(0);  // the revenue event sets 1; the pause is the boost manager's to keep
  Frames(60 * 16);                // headless the advertisement closes after its 15 s
  EXPECT_FALSE(network().IsShowingFullScreenAd());
  EXPECT_EQ(engine::Time::timeScale(), 1.0f);
  EXPECT_FALSE(ads->RewardedAdIsWatching());
  EXPECT_EQ(network().LoadRequests(engine::AdFormat::Rewarded), loadsBefore + 1);
  EXPECT_TRUE(Logged("xxx -> OnRewardedAdDismissedEvent"));
  WaitForLoads();
  EXPECT_TRUE(ads->IsRewardedReady());
}

TEST_F(AdUnitControllerTest, ClosingAnInterstitialRaisesCompletedExactlyOnce) {
  AdUnitController* ads = Create();
  WaitForLoads();
  ads->ShowInterstitial();
  EXPECT_EQ(engine::Time::timeScale(), 0.0f);
  Frames(60 * 10);
  EXPECT_EQ(interstitialsCompleted, 1);
  EXPECT_EQ(engine::Time::timeScale(), 1.0f);
  ads->ShowInterstitial();  // the next one is loading or loaded; either way at most one more
  Frames(60 * 10);
  EXPECT_LE(interstitialsCompleted, 2);
}

TEST_F(AdUnitControllerTest, InterstitialNotReadyOnlyLogs) {
  AdUnitController* ads = Create();
  // No frame has run, so nothing is loaded. The clock must stay at 1, because no closing
  // advertisement would come to restart a paused game.
  ads->ShowInterstitial();
  EXPECT_TRUE(Logged("Interstitial ad not ready"));
  EXPECT_EQ(engine::Time::timeScale(), 1.0f);
}

TEST_F(AdUnitControllerTest, LoadFailuresBackOffToSixtyFourSecondsAndASuccessResetsTheCount) {
  network().settings().fillRate = 0;
  AdUnitController* ads = Create();
  // The delay is 2 to the power of the failure count, with the exponent held at 6: failure 3 waits
  // 8 s, failure 6 waits 64 s, and failure 7 waits 64 s instead of 128 s.
  const float expected[] = {2, 4, 8, 16, 32, 64, 64};
  // Polling every 10 frames, a sixth of a second, is much finer than the shortest 2 s delay, so no
  // failure count is stepped over between two polls.
  for (int failure = 1; failure <= 7; ++failure) {
    while (ads->_rewardedRetryAttempt < failure) Frames(10);
    EXPECT_FLOAT_EQ(ads->PendingRewardedRetry(), expected[failure - 1]) << "failure " << failure;
  }
  EXPECT_TRUE(Logged("Retrying in 64s..."));
  EXPECT_TRUE(Logged("xxx -> Rewarded ad failed to load with error code: NoFill"));
  network().settings().fillRate = 1;
  while (ads->_rewardedRetryAttempt != 0) Frames(60);
  EXPECT_TRUE(ads->IsRewardedReady());
  // Filling stops before the loaded advertisement is shown, so the load that follows its closing
  // fails. That failure must wait 2 s again, which shows the count restarted from zero.
  network().settings().fillRate = 0;
  ads->ShowRewardedAd("x", nullptr);
  while (ads->_rewardedRetryAttempt == 0) Frames(10);
  EXPECT_FLOAT_EQ(ads->PendingRewardedRetry(), 2.0f);
}

TEST_F(AdUnitControllerTest, SecondControllerDestroysItselfAndTheFirstStaysTheInstance) {
  AdUnitController* first = Create();
  Create();
  // Destruction takes effect by the end of a frame, so the objects are counted after one.
  Frames(1);
  EXPECT_EQ(AdUnitController::Instance(), first);
  EXPECT_EQ(engine::FindObjectsOfType<AdUnitController>().size(), 1u);
}

}  // namespace
