// The half-cost and free-upgrade offers and the speed-boost indicator in
// the city as the game builds it, played through real taps.
#include "game/scenes/city_boost_offers.h"

#include <gtest/gtest.h>

#include <array>
#include <string>

#include "engine/prefs.h"
#include "engine/time.h"
#include "engine/ui/text.h"
#include "game/core/boost_model.h"
#include "game/core/game_handler.h"
#include "game/core/live_game_data.h"
#include "game/core/new_bus_model.h"
#include "game/core/new_city_model.h"
#include "game/core/new_game_data_model.h"
#include "game/core/new_people_model.h"
#include "game/core/new_station_model.h"
#include "game/progression/upgrades_manager.h"
#include "game/rewards/ad_reward_collect_button.h"
#include "game/rewards/boost_manager.h"
#include "game/ui/buy_button.h"
#include "game/ui/game_ui.h"
#include "support/city_game.h"

namespace {

using State = GameUI::State;

// Tests here follow one path: open a city, wait for an offer or tap a button, then compare prices,
// levels, balance and dialog state before and after the watch tap. The values come straight from
// the game's shared objects (BoostManager, GameUI, the active city's models), so a test must
// record its "before" figures ahead of the tap that changes them. A rewarded advertisement has to
// be ready before a watch button is tapped, and has to close before the reward is collected.
// Balances are mostly checked as bounds, because the city goes on earning while frames run.
class CityBoostOffers : public depot::testing::CityGame {
 protected:
  void SetUp() override {
    CityGame::SetUp();
    // A player past the guided tutorial, whose pop-ups would cover the screen.
    engine::PlayerPrefs::SetInt("state", 10);
  }

  // Real frames until `name` shows; false when it did not within `seconds`.
  bool WaitUntilShown(const std::string& name, double seconds) {
    // The deadline uses unscaled time, so a slowed or stopped game clock cannot keep the loop
    // running for ever. The object is looked for before the deadline is tested: one already
    // showing gives true without running a frame.
    const double until = engine::Time::unscaledTime() + seconds;
    while (!Shown(name)) {
      if (engine::Time::unscaledTime() >= until) return false;
      Frames(1);
    }
    return true;
  }

  // Looked up again on each call and dereferenced unchecked, so a city must be open first.
  static NewCityModel& city() { return *UpgradesManager::ActiveCity(); }
  // Density, station capacity, ticket, speed, bus capacity: the kinds in the
  // order of the free-upgrade offer.
  static std::array<int32_t, 5> Levels() {
    // The position in the array is the kind number that BoostManager uses: GiftUpgradeKind1 == 2
    // means the ticket level at index 2. Reordering this list would break the free-upgrade test.
    NewCityModel& c = city();
    return {c.People->DensityLevel, c.Station->StationCapacityLevel, c.Bus->TicketLevel, c.Bus->SpeedLevel,
            c.Bus->CapacityLevel};
  }
  // Reads the amount held by the button itself, not its label, so no rounding or money format
  // comes between. The named object must exist and carry a BuyButton.
  static double Price(const std::string& button) { return Named(button)->GetComponent<BuyButton>()->_amount; }
  static std::string TextOf(const std::string& name) { return Named(name)->GetComponent<engine::Text>()->text; }
  static double Balance() { return GameHandler::instance->CurrentBalance; }
};

// Offers appear by themselves within a few minutes of play (real time).
constexpr double kOfferWait = 400;

TEST_F(CityBoostOffers, HalfCostOfferHalvesTheUpgradePricesForThirtySeconds) {
  OpenCity(0);
  ASSERT_FALSE(Shown("HalfCostGiftButton")) << "an offer is a chance that comes, not a fixture";
  // An ASSERT, because without the offer every later tap would miss and bury the real cause.
  ASSERT_TRUE(WaitUntilShown("HalfCostGiftButton", kOfferWait));
  Tap("HalfCostGiftButton");
  EXPECT_EQ(GameUI::instance->CurrentState, State::HalfCostGift);
  EXPECT_FALSE(Shown("HalfCostGiftButton")) << "the offer is taken";
  ASSERT_TRUE(WaitForRewardedAd());

  // Whole prices are noted before the multiplier changes and serve as the base for all the halved
  // ones: a ticket cost of 100 must read 50 after the watch tap.
  const double ticket = city().Bus->TicketNextCost();
  const double station = city().Station->StationCapacityNextCost();
  const double gasTank = Price("GasTankBuyButton");
  EXPECT_DOUBLE_EQ(Price("BusTicketBuyButton"), ticket);
  Tap("HalfCostWatchButton");
  EXPECT_EQ(GameUI::instance->CurrentState, State::Main);
  // The multiplier already holds while the advertisement is still up; only the countdown waits for
  // it to close.
  EXPECT_FLOAT_EQ(BoostManager::instance->HalfCostMultiplier, 0.5f);
  for (const char* button : {"BusTicketBuyButton", "BusTicketBuyButton2"})
    EXPECT_DOUBLE_EQ(Price(button), ticket * 0.5) << button;
  EXPECT_DOUBLE_EQ(Price("StationCapacityBuyButton"), station * 0.5);
  EXPECT_DOUBLE_EQ(Price("GasTankBuyButton"), gasTank) << "building prices stay whole";
  EXPECT_TRUE(Shown("AdRewardPanel"));
  EXPECT_TRUE(Shown("HalfCost")) << "the panel shows the half-cost icon";
  WaitForAdToClose();
  // Just under 30 leaves room for the few frames that pass before the check: 0.1 s is six frames
  // at 60 a second.
  EXPECT_GT(BoostManager::instance->HalfCostTimer, 29.9f) << "the window starts when the advertisement is gone";
  Tap("AdRewardCollectButton");
  EXPECT_TRUE(Shown("InformationImage"));

  // The cards say so while the window lasts.
  Tap("BusPanelButton");
  EXPECT_TRUE(Shown("BusTicketBuyButton"));
  bool marked = false;
  // The markers are numbered without gaps, so the first missing name ends the loop. The right
  // marker is found by its parent button, not by its number.
  for (int i = 0; Named("discountImages" + std::to_string(i)); ++i) {
    engine::GameObject* marker = Named("discountImages" + std::to_string(i));
    if (marker->transform().parent()->gameObject() == Named("BusTicketBuyButton")) marked = Shown(marker->name);
  }
  EXPECT_TRUE(marked) << "the ticket price carries its discount marker";
  // A purchase in the window charges the halved price.
  GameHandler::instance->SetBalance(ticket * 0.5);
  // The balance is exactly half the cost, so the level can rise only if the halved price is
  // charged. With a cost of 100 the player holds 50, and the purchase leaves about nothing plus
  // what the city earns meanwhile.
  const int32_t level = city().Bus->TicketLevel;
  Tap("BusTicketBuyButton");
  EXPECT_EQ(city().Bus->TicketLevel, level + 1);
  EXPECT_LT(Balance(), ticket * 0.5) << "the half price was charged, not the whole one";

  // 30 s of play, not counting any advertisement shown meanwhile.
  for (int i = 0; i < 60 * 120 && BoostManager::instance->HalfCostTimer >= 0; ++i) Frames(1);
  // The loop above stops once the timer is below zero, or after 7200 frames (two minutes at 60 a
  // second), so a stuck timer fails the checks instead of hanging the test. One more frame lets
  // prices and markers catch up.
  Frames(1);
  EXPECT_FLOAT_EQ(BoostManager::instance->HalfCostMultiplier, 1.0f);
  // The cost is asked for afresh because the purchase raised the ticket level; the figure noted at
  // the start no longer applies.
  EXPECT_DOUBLE_EQ(Price("BusTicketBuyButton"), city().Bus->TicketNextCost()) << "whole prices again";
  EXPECT_FALSE(Shown("InformationImage"));
  // Looks at each marker's own active flag, since Shown could also be false merely because a
  // parent panel is hidden.
  for (int i = 0; Named("discountImages" + std::to_string(i)); ++i)
    EXPECT_FALSE(Named("discountImages" + std::to_string(i))->activeSelf()) << i;
}

TEST_F(CityBoostOffers, FreeUpgradeOfferRaisesTheTwoShownUpgrades) {
  OpenCity(0);
  ASSERT_TRUE(WaitUntilShown("UpgradeGiftButton", kOfferWait));
  Tap("UpgradeGiftButton");
  ASSERT_EQ(GameUI::instance->CurrentState, State::UpgradeGift);
  BoostManager& boosts = *BoostManager::instance.Get();
  // Noted while the dialog is open, as these are the kinds and the count it is offering.
  const int32_t tip1 = boosts.GiftUpgradeKind1, tip2 = boosts.GiftUpgradeKind2, count = boosts.levelCount;
  ASSERT_NE(tip1, tip2);
  // Each of the two tips has five icons, one per kind, and exactly the icon of its own kind may
  // show.
  for (int kind = 0; kind < 5; ++kind) {
    EXPECT_EQ(Shown("Tip1IconPool" + std::to_string(kind)), kind == tip1) << kind;
    EXPECT_EQ(Shown("Tip2IconPool" + std::to_string(kind)), kind == tip2) << kind;
  }
  EXPECT_EQ(TextOf("LevelText_1"), "+" + std::to_string(count));
  EXPECT_EQ(TextOf("LevelText_2"), "+" + std::to_string(count));

  ASSERT_TRUE(WaitForRewardedAd());
  // Comparing all five levels also catches an upgrade that was not offered. With levels 1,1,1,1,1,
  // kinds 0 and 3 and a count of 2, the result must be 3,1,1,3,1.
  std::array<int32_t, 5> expected = Levels();
  expected[static_cast<size_t>(tip1)] += count;
  expected[static_cast<size_t>(tip2)] += count;
  const double balance = Balance();
  Tap("UpgradeGiftWatchButton");
  EXPECT_EQ(Levels(), expected);
  EXPECT_GE(Balance(), balance) << "free: nothing is charged";
  EXPECT_EQ(GameUI::instance->CurrentState, State::Main);
  EXPECT_TRUE(Shown("FreeUpgrade")) << "the reward panel shows the free-upgrade icon";
}

// With no advertisement to be had, the offers still come, but their Watch
// buttons cannot be pressed and nothing changes.
TEST_F(CityBoostOffers, WithoutAdvertisementsTheOffersGiveNothing) {
  // A fill of zero means no advertisement ever becomes ready.
  OpenCity(0, 0.0f);
  struct Case {
    const char* offer;
    const char* watch;
    State state;
  };
  for (const Case& c : {Case{"HalfCostGiftButton", "HalfCostWatchButton", State::HalfCostGift},
                        Case{"UpgradeGiftButton", "UpgradeGiftWatchButton", State::UpgradeGift}}) {
    SCOPED_TRACE(c.offer);
    ASSERT_TRUE(WaitUntilShown(c.offer, kOfferWait));
    Tap(c.offer);
    ASSERT_EQ(GameUI::instance->CurrentState, c.state);
    // Gives the dialog time to set its button's state before it is read.
    Frames(2);
    EXPECT_FALSE(Interactable(c.watch)) << "greyed while no advertisement is ready";
    const std::array<int32_t, 5> levels = Levels();
    const double ticket = Price("BusTicketBuyButton");
    Tap(c.watch);
    EXPECT_EQ(GameUI::instance->CurrentState, c.state) << "the tap did nothing";
    EXPECT_EQ(Levels(), levels);
    EXPECT_FLOAT_EQ(BoostManager::instance->HalfCostMultiplier, 1.0f);
    EXPECT_DOUBLE_EQ(Price("BusTicketBuyButton"), ticket);
    EXPECT_FALSE(Shown("AdRewardPanel"));
    // Both rounds share one city, so the dialog must be closed for the next offer to be tapped on
    // the main screen.
    Tap("CloseButton");
    EXPECT_EQ(GameUI::instance->CurrentState, State::Main);
  }
}

// The offers' reward messages arm nothing on the collect button: an earlier
// reward collected there is not paid a second time.
TEST_F(CityBoostOffers, CollectingAnOfferMessageDoesNotPayTheEarlierRewardAgain) {
  OpenCity(0);
  // An earlier money reward, shown and collected.
  AdRewardCollectButton::instance->SetButtonTypeToMoney(777777);
  // Arming the button and showing the message are separate calls; this one only brings up the
  // panel, the amount to pay was set above.
  GameUI::instance->SetRewardMessageAmount("777777", GameUI::AdRewardType::Money);
  double before = Balance();
  Tap("AdRewardCollectButton");
  EXPECT_GE(Balance(), before + 777777);

  ASSERT_TRUE(WaitUntilShown("HalfCostGiftButton", kOfferWait));
  Tap("HalfCostGiftButton");
  ASSERT_TRUE(WaitForRewardedAd());
  Tap("HalfCostWatchButton");
  ASSERT_TRUE(Shown("AdRewardPanel"));
  WaitForAdToClose();
  before = Balance();
  Tap("AdRewardCollectButton");
  EXPECT_FALSE(Shown("AdRewardPanel"));
  // An upper bound instead of equality: ticket income may add a little, but a repeated payment
  // would reach at least before + 777777.
  EXPECT_LT(Balance(), before + 777777) << "the earlier reward came again";
}

TEST_F(CityBoostOffers, SpeedBoostShowsItsTimeLeftOnTheMainScreenUntilItEnds) {
  OpenCity(0);
  Frames(2);
  EXPECT_FALSE(Shown("SpeedBoostObje")) << "no speed boost, no indicator";
  ASSERT_TRUE(WaitForRewardedAd());
  Tap("SpeedBoostButton");
  ASSERT_EQ(GameUI::instance->CurrentState, State::SpeedBoost);
  Tap("AddSpeedBoostButton");
  WaitForAdToClose();
  Tap("CloseButton");
  // A reference to the live model, so later reads follow the countdown.
  const BoostModel& boosts = *LiveGameData::Get()->Boosts;
  ASSERT_GT(boosts.SpeedBoostDuration, 0.0f);
  ASSERT_TRUE(Shown("SpeedBoostObje"));
  const std::string first = TextOf("SpeedBoostTimeText");
  EXPECT_EQ(first, GameUI::FormatTime(boosts.SpeedBoostDuration));

  // It hides neither the speed button nor the golden-bus button below it.
  Tap("SpeedBoostButton");
  // The dialog opening proves that the tap reached the button and was not caught by the indicator.
  EXPECT_EQ(GameUI::instance->CurrentState, State::SpeedBoost);
  Tap("CloseButton");
  Named("GoldenBusButton")->SetActive(true);  // as when a golden bus is offered
  Tap("GoldenBusButton");
  EXPECT_EQ(GameUI::instance->CurrentState, State::SuperBus);
  Tap("CloseButton");
  Named("GoldenBusButton")->SetActive(false);

  // Ten seconds at 60 frames a second, enough for the written time to change.
  Frames(60 * 10);
  ASSERT_TRUE(Shown("SpeedBoostObje"));
  const std::string later = TextOf("SpeedBoostTimeText");
  EXPECT_NE(later, first) << "the time left falls";
  EXPECT_EQ(later, GameUI::FormatTime(boosts.SpeedBoostDuration));

  // Runs out what is left: 50 s gives 3000 frames, and three more cover the fraction lost in the
  // cast and any rounding.
  Frames(static_cast<int>(boosts.SpeedBoostDuration * 60) + 3);
  // An exact zero is expected: the duration stops there and does not go negative, unlike
  // HalfCostTimer, which ends below zero.
  EXPECT_EQ(boosts.SpeedBoostDuration, 0.0f);
  EXPECT_FALSE(Shown("SpeedBoostObje")) << "gone with the boost";
}

}  // namespace
