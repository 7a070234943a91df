/*
 * Drives the ad network through simulated frames and checks the order and content of its events.
 * The fixture subscribes to the rewarded events in SetUp and turns them into short strings in log,
 * while clicks are counted apart. A test sets the fill settings, calls Initialise, loads, runs
 * frames and shows; answers arrive in later frames, so Frames has to run before the log is read.
 */
#include "engine/services/ad_network.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/game_object.h"
#include "engine/ui/button.h"
#include "support/test_world.h"

namespace {

class AdNetworkTest : public depot::testing::TestWorld {
 protected:
  void SetUp() override {
    TestWorld::SetUp();
    // Without network errors, the fill settings decide whether a load succeeds.
    net().settings().networkErrorRate = 0;
    auto& ev = net().Rewarded;
    ev.Loaded.Add(this, [this](const engine::AdInfo&) { log.push_back("loaded"); });
    ev.LoadFailed.Add(this, [this](const std::string&, engine::AdErrorCode c) {
      log.push_back(std::string("failed:") + engine::AdErrorCodeName(c));
    });
    ev.DisplayFailed.Add(this, [this](engine::AdErrorCode c, const engine::AdInfo&) {
      log.push_back(std::string("display-failed:") + engine::AdErrorCodeName(c));
    });
    ev.Displayed.Add(this, [this](const engine::AdInfo& i) { log.push_back("displayed:" + i.placement); });
    ev.RewardReceived.Add(this, [this](const engine::AdInfo&) { log.push_back("reward"); });
    ev.Hidden.Add(this, [this](const engine::AdInfo&) { log.push_back("hidden"); });
    ev.Clicked.Add(this, [this](const engine::AdInfo&) { ++clicks; });
  }
  engine::AdNetwork& net() { return engine::AdNetwork::Get(); }
  void Initialise() {
    net().SetSdkKey("k");
    net().Initialize();
    EXPECT_FALSE(net().IsInitialized()) << "initialisation answers in a later frame";
    Frames(60);
    ASSERT_TRUE(net().IsInitialized());
  }
  std::vector<std::string> log;
  int clicks = 0;
};

TEST_F(AdNetworkTest, LoadAnswersLaterAndAShownAdIsUsedUp) {
  net().settings().fillRate = 1;
  Initialise();
  net().LoadRewardedAd("u");
  EXPECT_TRUE(log.empty()) << "no event from inside the call";
  Frames(60 * 3);
  EXPECT_EQ(log, (std::vector<std::string>{"loaded"}));
  ASSERT_TRUE(net().IsRewardedAdReady("u"));
  EXPECT_FALSE(net().IsInterstitialReady("u")) << "a unit answers only for its own format";
  net().ShowRewardedAd("u", "boost_2xmoney");
  EXPECT_FALSE(net().IsRewardedAdReady("u"));
  // The first ad is still on screen and the unit is used up as well; the code logged is the one
  // for an ad already showing, not the one for an ad that isn't ready.
  net().ShowRewardedAd("u", "again");
  Frames(60 * 16);
  EXPECT_EQ(log, (std::vector<std::string>{"loaded", "displayed:boost_2xmoney",
                                           "display-failed:FullscreenAdAlreadyShowing", "reward", "hidden"}));
}

TEST_F(AdNetworkTest, WithoutFillEveryLoadFailsAndLoadsBeforeInitialisationFail) {
  // Initialise hasn't run yet, so the load is refused, and one frame is enough for that answer to
  // arrive.
  net().LoadRewardedAd("u");
  Frames(1);
  EXPECT_EQ(log, (std::vector<std::string>{"failed:NotInitialized"}));
  net().settings().fillRate = 0;
  Initialise();
  net().LoadRewardedAd("u");
  Frames(60 * 3);
  EXPECT_EQ(log.back(), "failed:NoFill");
  net().ShowRewardedAd("u", "p");
  Frames(1);
  EXPECT_EQ(log.back(), "display-failed:FullscreenAdNotReady");
}

TEST_F(AdNetworkTest, WithAWindowTheAdWaitsForTheCloseButtonAfterItsCountdown) {
  net().settings().fillRate = 1;
  net().SetClosesByItself(false);
  Initialise();
  net().LoadRewardedAd("u");
  Frames(60 * 3);
  net().ShowRewardedAd("u", "p");
  Frames(60);
  EXPECT_FALSE(net().CloseFullScreenAd()) << "closing is refused while the countdown runs";
  EXPECT_GT(net().FullScreenSecondsLeft(), 13.0f);
  // The button exists during the countdown but is inactive, so the lookup has to include inactive
  // objects.
  engine::GameObject* close = engine::GameObject::FindIncludingInactive("AdCloseButton");
  ASSERT_NE(close, nullptr) << "the overlay is on screen";
  EXPECT_FALSE(close->activeSelf());
  // A click on the ad's body is counted but doesn't close the ad: after 1200 more frames it is
  // still showing, now with the close button active.
  engine::GameObject::FindIncludingInactive("AdBody")->GetComponent<engine::Button>()->Click();
  Frames(60 * 20);
  EXPECT_TRUE(net().IsShowingFullScreenAd());
  ASSERT_TRUE(close->activeSelf());
  close->GetComponent<engine::Button>()->Click();
  Frames(2);
  EXPECT_EQ(log.back(), "hidden");
  EXPECT_EQ(clicks, 1);
  EXPECT_EQ(engine::GameObject::FindIncludingInactive("AdOverlay"), nullptr)
      << "the overlay goes with the advertisement";
}

}  // namespace

namespace {

TEST_F(AdNetworkTest, WithoutInterstitialFillEveryInterstitialLoadAnswersNoFillAndRewardedStillFill) {
  net().settings().fillRate = 1;
  net().settings().networkErrorRate = 0.5f;  // a flaky connection changes nothing for an empty slot
  net().settings().fillsInterstitials = false;
  std::vector<std::string> interstitial;
  net().Interstitial.Loaded.Add(this, [&](const engine::AdInfo&) { interstitial.push_back("loaded"); });
  net().Interstitial.LoadFailed.Add(
      this, [&](const std::string&, engine::AdErrorCode c) { interstitial.push_back(engine::AdErrorCodeName(c)); });
  Initialise();
  for (int i = 0; i < 20; ++i) {
    net().LoadInterstitial("i");
    Frames(60 * 3);
  }
  // At an error rate of 0.5, twenty loads in a row would escape a network error about once in a
  // million runs (0.5^20), so twenty NoFill answers show that the empty slot is decided first.
  EXPECT_EQ(interstitial, std::vector<std::string>(20, "NoFill"));
  // The rewarded load below does depend on the connection, so the errors are switched off again.
  net().settings().networkErrorRate = 0;
  net().LoadRewardedAd("u");
  Frames(60 * 3);
  ASSERT_TRUE(net().IsRewardedAdReady("u"));
  net().ShowRewardedAd("u", "p");
  net().ShowInterstitial("i");  // refused: nothing loaded
  EXPECT_EQ(net().Shown(engine::AdFormat::Rewarded), 1);
  EXPECT_EQ(net().Shown(engine::AdFormat::Interstitial), 0) << "a refused show is not counted";
  // These handlers hold a reference to the local vector, so they are removed before it goes out of
  // scope.
  net().Interstitial.Loaded.Remove(this);
  net().Interstitial.LoadFailed.Remove(this);
}

}  // namespace
