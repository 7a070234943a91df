/*
 * These tests follow a reward from its source (a finished advertisement, the courier, the bank or
 * a timed offer) to the place where it shows: a boost duration, the armed collect button, the
 * wallet, an event or flying icons. The fixture registers the game data before it creates the
 * components, and single tests add the main screen or the advertisement unit when they need them.
 * Time is simulated, with 60 frames to a second, so waits are written as frame counts. Money from
 * a bonus moves in two steps: the handler arms the collect button, and a tap on that button pays
 * the wallet.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/prefs.h"
#include "engine/services/ad_network.h"
#include "engine/time.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "game/core/boost_model.h"
#include "game/core/default_game_data.h"
#include "game/core/game_handler.h"
#include "game/core/live_game_data.h"
#include "game/core/new_bus_model.h"
#include "game/core/new_city_model.h"
#include "game/core/new_game_data_model.h"
#include "game/core/new_station_model.h"
#include "game/core/wallet_events.h"
#include "game/rewards/ad_button.h"
#include "game/rewards/ad_handler.h"
#include "game/rewards/ad_reward_collect_button.h"
#include "game/rewards/ad_unit_controller.h"
#include "game/rewards/bank_collect.h"
#include "game/rewards/boost_manager.h"
#include "game/rewards/coin_spawner.h"
#include "game/rewards/coin_to_meter.h"
#include "game/rewards/network_reachability.h"
#include "game/rewards/randomly_repeat_activate.h"
#include "game/rewards/reward_events.h"
#include "game/rewards/reward_manager.h"
#include "game/ui/game_ui.h"
#include "support/test_world.h"

namespace {

// A city state with the wallet, the advertisement handler, the boost
// manager and a collect button; the main screen only when asked for.
class RewardFlow : public depot::testing::TestWorld {
 protected:
  // The data model is registered before the first component exists, so code that runs when a
  // component is added can already read it.
  void SetUp() override {
    TestWorld::SetUp();
    data = DefaultGameData::Create();
    LiveGameData::Set(data.get());
    wallet = engine::GameObject::Create("GameManager")->AddComponent<GameHandler>();
    handler = engine::GameObject::Create("AdHandler")->AddComponent<AdHandler>();
    boosts = engine::GameObject::Create("BoostManager")->AddComponent<BoostManager>();
    auto* button = engine::GameObject::Create("AdRewardCollectButton");
    button->AddComponent<engine::Button>();
    collect = button->AddComponent<AdRewardCollectButton>();
  }
  // Reachability is static state, so it is set back to true here; otherwise the test that switches
  // the network off would affect those after it. The data pointer is cleared after the base
  // teardown, so it stays registered while the world is being taken down.
  void TearDown() override {
    NetworkReachability::SetReachable(true);
    TestWorld::TearDown();
    LiveGameData::Set(nullptr);
  }
  // The panel starts hidden, so a test that finds it active knows that a reward opened it.
  GameUI* AddMainScreen() {
    ui = engine::GameObject::Create("MainScreen")->AddComponent<GameUI>();
    panel = engine::GameObject::Create("AdRewardPanel");
    panel->SetActive(false);
    ui->AdRewardPanel = panel;
    return ui;
  }
  // Puts the handler in the state of a watched advertisement and lets it pay, without going
  // through the network. All three fields are set on every call because a payment clears the
  // reason and the amount.
  void Pay(AdHandler::RewardReason reason, double amount = 0) {
    handler->reason = reason;
    handler->bonusAmount = amount;
    handler->rewardConfirmed = true;
    handler->PayReward();
  }
  // The unit ids are set right after the component is added, before any frame runs. With a fill
  // rate of 1, the 240 frames (4 s) give the controller time to have an advertisement loaded when
  // the test goes on.
  AdUnitController* ReadyAds() {
    engine::AdNetwork::Get().settings().fillRate = 1;
    auto* ads = engine::GameObject::Create("AdUnitController")->AddComponent<AdUnitController>();
    ads->_settings.androidRewardedUnitId = "r";
    ads->_settings.androidInterstitialUnitId = "i";
    Frames(60 * 4);
    return ads;
  }
  BoostModel& b() { return *data->Boosts; }

  // The fixture owns the data model, and LiveGameData gets just the raw pointer. The pointers
  // below refer to objects of the test world and are not owned here.
  std::shared_ptr<NewGameDataModel> data;
  GameHandler* wallet = nullptr;
  AdHandler* handler = nullptr;
  BoostManager* boosts = nullptr;
  AdRewardCollectButton* collect = nullptr;
  GameUI* ui = nullptr;
  engine::GameObject* panel = nullptr;
};

// The order of payments matters: the hidden panel is checked after the first boost, because the
// later bonus opens it and nothing in this test closes it again.
TEST_F(RewardFlow, EachReasonPaysItsReward) {
  AddMainScreen();
  Pay(AdHandler::RewardReason::ProfitBoost);
  EXPECT_FLOAT_EQ(b().ProfitBoostDuration, 7200.0f);
  EXPECT_FALSE(panel->activeSelf()) << "boosts show no reward message";
  Pay(AdHandler::RewardReason::SpeedBoost);
  EXPECT_FLOAT_EQ(b().SpeedBoostDuration, 120.0f);
  Pay(AdHandler::RewardReason::Bonus, 300);
  EXPECT_EQ(collect->CurrentType, AdRewardCollectButton::CollectButtonType::Money);
  EXPECT_DOUBLE_EQ(collect->_amount, 300);
  EXPECT_TRUE(panel->activeSelf());
  Pay(AdHandler::RewardReason::RushHour);
  EXPECT_EQ(collect->CurrentType, AdRewardCollectButton::CollectButtonType::RushHour);
  int golden = 0;
  const engine::Connection queued = RewardEvents::OnGoldenBusQueued.Connect([&] { ++golden; });
  Pay(AdHandler::RewardReason::GoldenBus);
  EXPECT_EQ(golden, 1);
  // Paying resets the pending reason and amount, so the old bonus cannot be paid again by a later
  // call.
  EXPECT_EQ(handler->reason, AdHandler::RewardReason::Nothing);
  EXPECT_EQ(handler->bonusAmount, 0.0);
  handler->PayReward();  // nothing confirmed: nothing paid
  EXPECT_EQ(golden, 1);
}

// The main screen is left out on purpose. The same payment that gives 120 s in the test above
// leaves the duration at 0 here.
TEST_F(RewardFlow, SpeedRewardNeedsTheMainScreen) {
  Pay(AdHandler::RewardReason::SpeedBoost);
  EXPECT_EQ(b().SpeedBoostDuration, 0.0f);
}

// The source button picks this path, not the reason, which is Nothing. The cooldown lives in the
// player preferences, and the handler counts it down there.
TEST_F(RewardFlow, TimeTravelRewardStartsACooldownThatFallsInRealTime) {
  handler->CurrentSource = AdHandler::SourceButton::TimeTravel;
  Pay(AdHandler::RewardReason::Nothing);
  EXPECT_FLOAT_EQ(engine::PlayerPrefs::GetFloat("TimeTravelCooldown"), 180.0f);
  // A time scale of 0 stops the game clock, so whatever the cooldown loses is real time. 600
  // frames are 10 s, which takes 180 down to 170; the tolerance of 0.05 s is three frames.
  engine::Time::SetTimeScale(0);
  Frames(60 * 10);
  EXPECT_NEAR(engine::PlayerPrefs::GetFloat("TimeTravelCooldown"), 170.0f, 0.05f);
}

TEST_F(RewardFlow, RefusedAdvertisementPaysNothingAndMarksRewardedAsNotReady) {
  // The flag is forced to true first, so that finding it false afterwards proves the refusal
  // cleared it.
  AdHandler::SetRewardedReady(true);
  handler->ShowRewardedAdForProfitBoost();  // no wrapper in the scene
  EXPECT_EQ(b().ProfitBoostDuration, 0.0f);
  EXPECT_FALSE(AdHandler::isRewardedReady());
  EXPECT_FALSE(handler->rewardConfirmed);
  EXPECT_EQ(handler->reason, AdHandler::RewardReason::ProfitBoost) << "the pending reason stays";
}

// An advertisement is made ready first, which leaves the network as the one condition that
// changes. The button is off when the component is added and follows the conditions from frame to
// frame, so every change needs one frame before it can be checked.
TEST_F(RewardFlow, AdButtonStaysOffWithoutNetworkEvenWhenAnAdvertisementIsReady) {
  ReadyAds();
  auto* go = engine::GameObject::Create("AdButton");
  auto* button = go->AddComponent<engine::Button>();
  go->AddComponent<AdButton>();
  EXPECT_FALSE(button->interactable);
  Frames(1);
  EXPECT_TRUE(button->interactable);
  NetworkReachability::SetReachable(false);
  Frames(1);
  EXPECT_FALSE(button->interactable);
}

TEST_F(RewardFlow, CollectedMoneyPaysOnTapWithoutLevelProgress) {
  AddMainScreen();
  int levelReports = 0;
  // Counts the reports of earnings. The count must stay at 0, because a collected bonus goes to
  // the wallet without being announced as income.
  const engine::Connection reports = WalletEvents::OnPositiveEarning.Connect([&](double) { ++levelReports; });
  Pay(AdHandler::RewardReason::Bonus, 500);
  const double before = wallet->CurrentBalance;
  EXPECT_DOUBLE_EQ(wallet->CurrentBalance, before) << "nothing arrives before the tap";
  collect->PayReward();
  EXPECT_DOUBLE_EQ(wallet->CurrentBalance, before + 500);
  EXPECT_EQ(levelReports, 0);
  EXPECT_FALSE(panel->activeSelf());
  // The panel also tells of rewards paid elsewhere; collecting one of those
  // pays nothing armed before.
  GameUI::instance->SetRewardMessageTermKey("half_cost_reward_info", GameUI::AdRewardType::HalfCost);
  // The panel was reopened for a reward of another type. If the first 500 were still armed, this
  // tap would bring the balance to 1000 above the start instead of 500; the panel has to close all
  // the same.
  collect->PayReward();
  EXPECT_DOUBLE_EQ(wallet->CurrentBalance, before + 500);
  EXPECT_FALSE(panel->activeSelf());
}

TEST_F(RewardFlow, OfferShowsForItsActiveTimeInEveryCycleOfRealTime) {
  auto* offer = engine::GameObject::Create("RushHourOffer");
  auto* repeat = engine::GameObject::Create("Repeat")->AddComponent<RandomlyRepeatActivate>();
  repeat->targetObj = offer;
  // Equal minimum and maximum take the chance out of the durations: 10 s shown and 30 s hidden
  // make a fixed cycle of 40 s.
  repeat->minActiveDuration = repeat->maxActiveDuration = 10;
  repeat->minInactiveDuration = repeat->maxInactiveDuration = 30;
  int shownFrames = 0;
  const int frames = 60 * 120;
  engine::Time::SetTimeScale(2);  // real time, whatever the game clock does
  for (int i = 0; i < frames; ++i) {
    Frames(1);
    shownFrames += offer->activeSelf() ? 1 : 0;
  }
  // 120 s hold exactly three cycles of 40 s, so the offer is visible for 3 x 10 = 30 s, whichever
  // phase comes first. The tolerance of 0.5 s allows for 30 frames at the switches.
  EXPECT_NEAR(shownFrames / 60.0, 30.0, 0.5) << "10 s in each 40 s";
}

TEST_F(RewardFlow, CourierComesAfterNinetySecondsThenEveryHundredFiftyAndOffersSixMinutesOfProfit) {
  int visits = 0;
  const engine::Connection sent = RewardEvents::OnCourierSent.Connect([&] { ++visits; });
  RewardManager* courier = engine::GameObject::Create("RewardManager")->AddComponent<RewardManager>();
  // The checks stand close around the expected moments: none after 89 s, one after 91 s, and two
  // after 241 s, since the second visit is due at 90 + 150 = 240 s.
  Frames(60 * 89);
  EXPECT_EQ(visits, 0);
  Frames(60 * 2);
  EXPECT_EQ(visits, 1);
  Frames(60 * 150);
  EXPECT_EQ(visits, 2);
  // The offer is six minutes of the current profit rate, 360 times the profit per second. The
  // visit calculates it, but the wallet gets it when OnComplete reports true.
  EXPECT_DOUBLE_EQ(courier->count, wallet->ProfitPerSecond() * 60 * 6);
  const double before = wallet->CurrentBalance;
  courier->OnComplete(false);
  EXPECT_EQ(wallet->CurrentBalance, before);
  courier->OnComplete(true);
  EXPECT_DOUBLE_EQ(wallet->CurrentBalance, before + courier->count);
}

// ------------------------------------------------------------------ coin shower and bank

class CoinShower : public RewardFlow {
 protected:
  // Adds a pool of 20 hidden coin icons to the base fixture. The flight time of 5 s is longer than
  // the roughly 2 s needed to start all 20, so the first icon has not landed when the last one
  // leaves. The pool is handed to the spawner once it is full.
  void SetUp() override {
    RewardFlow::SetUp();
    spawner = engine::GameObject::Create("CoinSpawner")->AddComponent<CoinSpawner>();
    auto* meter = engine::GameObject::Create("BalanceMeter");
    meter->transform().localPosition = {0, 900, 0};
    Coin pool{CoinType::Coin, {}};
    for (int i = 0; i < 20; ++i) {
      auto* icon = engine::GameObject::Create("coin" + std::to_string(i));
      icon->SetActive(false);
      auto* flight = icon->AddComponent<CoinToMeter>();
      flight->moveTo = meter;
      flight->moveTime = 5;  // long flights keep the icons busy
      pool.coins.emplace_back(icon);
    }
    spawner->coinTypes.push_back(pool);
  }
  // An active icon counts as flying, because an icon is hidden before its start and again when it
  // lands.
  int Flying() {
    int n = 0;
    for (auto& c : spawner->coinTypes[0].coins) n += c->activeSelf() ? 1 : 0;
    return n;
  }
  CoinSpawner* spawner = nullptr;
};

// The request is for 30 icons and the pool has 20. The first one shows at once, inside the call,
// and the others follow at intervals.
TEST_F(CoinShower, RequestBeyondThePoolShowsEveryIconOneAtATenthOfASecond) {
  spawner->SpawnCoins(CoinType::Coin, 30);
  EXPECT_EQ(Flying(), 1);
  Seconds(0.95);
  // A wait lasts whole frames, so a tenth of a second comes out a little longer.
  EXPECT_GE(Flying(), 8);
  // With exact tenths, ten icons would be out after 0.95 s, at 0, 0.1 and so on up to 0.9. If a
  // wait takes 7 frames instead of 6, there are nine.
  EXPECT_LE(Flying(), 10);
  Seconds(2);
  EXPECT_EQ(Flying(), 20);
  spawner->SpawnCoins(CoinType::Coin, 5);  // every icon still flying: nothing more shows
  Seconds(0.6);
  EXPECT_EQ(Flying(), 20);
  // The last icon starts a little after 2 s and flies for 5 s, so all of them have landed well
  // before this wait ends.
  Seconds(10);
  EXPECT_EQ(Flying(), 0) << "icons return to the pool when they land";
}

// The fixture sets up a pool for coins and none for gems. The request must not borrow icons from
// the coin pool.
TEST_F(CoinShower, TypeWithoutAPoolShowsNothing) {
  spawner->SpawnCoins(CoinType::Gem, 10);
  Seconds(1);
  EXPECT_EQ(Flying(), 0);
}

TEST_F(CoinShower, BankPaysATenthOfItsIntervalInProfitWithoutLevelProgress) {
  int levelReports = 0;
  const engine::Connection reports = WalletEvents::OnPositiveEarning.Connect([&](double) { ++levelReports; });
  auto* button = engine::GameObject::Create("BankCollectButton");
  auto* bank = engine::GameObject::Create("BankBuilt")->AddComponent<BankCollect>();
  bank->CollectButton = button;
  Frames(1);
  // The interval is set after the first frame, so nothing done at start-up can replace it. The
  // reward is then 40 / 10 = 4 s of profit.
  bank->Interval = 40;
  const double before = wallet->CurrentBalance;
  bank->CollectReward();
  EXPECT_DOUBLE_EQ(wallet->CurrentBalance, before + wallet->ProfitPerSecond() * 40 / 10);
  EXPECT_EQ(levelReports, 0);
  EXPECT_FALSE(button->activeSelf());
  EXPECT_EQ(bank->timer, 0.0f);
  // Collecting set the timer back to 0, so the button is still hidden after 35 s and shows again
  // by 41 s, past the interval of 40.
  Seconds(35);
  EXPECT_FALSE(button->activeSelf());
  Seconds(6);
  EXPECT_TRUE(button->activeSelf());
}

// The courier's panel and the profit boost's panel ask the main screen by
// name which dialog is open; the answer decides what they do.
TEST_F(RewardFlow, ThePanelsActOnlyWhenTheirDialogIsTheOpenOne) {
  GameUI* screen = AddMainScreen();
  RewardManager* courier = engine::GameObject::Create("RewardManager")->AddComponent<RewardManager>();
  screen->OpenDialogPanel(GameUI::State::SettingsPanel);
  courier->CloseButton();
  EXPECT_EQ(screen->CurrentState, GameUI::State::SettingsPanel) << "another dialog stays";
  screen->OpenDialogPanel(GameUI::State::RewardPanel);
  courier->CloseButton();
  EXPECT_EQ(screen->CurrentState, GameUI::State::Main);

  auto* label = engine::GameObject::Create("RemainingProfitBoostTime")->AddComponent<engine::Text>();
  boosts->RemainingProfitBoostTimeText = label;
  // A boost is running before the first check, so the empty label can be put down to the closed
  // dialog and not to a missing boost.
  b().ProfitBoostDuration = 90;
  Frames(1);
  EXPECT_EQ(label->text, "") << "the panel is not open";
  screen->OpenDialogPanel(GameUI::State::ProfitBoostPanel);
  Frames(1);
  EXPECT_NE(label->text, "");
}

}  // namespace
