// Several levels a tap (the upgrade sheet's x10 and Max) against the same
// levels bought by single taps: the same balance to the bit, the same levels,
// one purchase action (and so one quest event) per level, and a price label
// that is the single prices added in the order they were paid.
#include "game/progression/multi_level_purchase.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/game_object.h"
#include "engine/prefs.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/core/game_handler.h"
#include "game/core/money_format.h"
#include "game/core/new_game_data_model.h"
#include "game/persistence/persist_data.h"
#include "game/progression/buy_amount.h"
#include "game/progression/upgrades_manager.h"
#include "game/rewards/boost_manager.h"
#include "game/ui/buy_button.h"
#include "support/price_button.h"
#include "support/test_world.h"

using depot::testing::ButtonOf;

namespace {

using engine::GameObject;
using Kind = UpgradesManager::LevelUpgrade;
using Mode = BuyAmount::Mode;

// Ties together the ways one upgrade is addressed: kind selects its level and price, purchase
// selects its buttons in the manager, and action is the method that buys a single level.
struct KindDef {
  const char* name;
  Kind kind;
  Purchase purchase;
  void (UpgradesManager::*action)();
  std::vector<int32_t> startLevels;  // a new city's level, and one close to the cap where there is one
};

// clang-format off
const KindDef kKinds[] = {
    {"StationCapacity", Kind::StationCapacity, Purchase::StationCapacity,
     &UpgradesManager::UpgradeStationCapacity, {1, 490}},
    {"BusTicket", Kind::BusTicket, Purchase::BusTicket, &UpgradesManager::UpgradeBusTicket, {1, 60}},
    {"BusSpeed", Kind::BusSpeed, Purchase::BusSpeed, &UpgradesManager::UpgradeBusSpeed, {1, 105}},
    {"BusCapacity", Kind::BusCapacity, Purchase::BusCapacity, &UpgradesManager::UpgradeBusCapacity,
     {1, 490}},
    {"PeopleDensity", Kind::PeopleDensity, Purchase::PeopleDensity,
     &UpgradesManager::UpgradePeopleDensity, {1, 1430}},
};
// clang-format on

class MultiLevelPurchaseTest : public depot::testing::TestWorld {
 protected:
  void SetUp() override {
    TestWorld::SetUp();
    GameObject::Create("GameManager")->AddComponent<GameHandler>();
    GameObject::Create("PersistData")->AddComponent<PersistData>();
    boosts = GameObject::Create("BoostManager")->AddComponent<BoostManager>();
    manager = GameObject::Create("UpgradesManager")->AddComponent<UpgradesManager>();
    // The buttons are handed over before the first frame runs, so the manager already has them
    // when it starts.
    for (const KindDef& k : kKinds) manager->Views(k.purchase).sheet = Buy(k.name, k.action);
    Frames(1);
  }

  BuyButton* Buy(const std::string& name, void (UpgradesManager::*action)()) {
    GameObject* o = GameObject::Create(name);
    o->AddComponent<engine::Image>();
    o->AddComponent<engine::Button>();
    auto* b = o->AddComponent<BuyButton>();
    b->_text = GameObject::Create(name + "Text", &o->transform())->AddComponent<engine::Text>();
    // Counts each call before passing it on, which lets a test see how many single purchases one
    // tap caused. The counter is reached through a pointer to the fixture's member, so the button
    // must not be clicked after the fixture is gone.
    b->buyMethod = [m = manager, count = &actions, action] {
      ++*count;
      (m->*action)();
    };
    return b;
  }

  // Returns a reference, so the same helper reads a level and sets it. PeopleDensity leaves the
  // switch for the final return, which gives the function a result on each path without a default
  // label.
  static int32_t& Level(Kind kind) {
    NewCityModel& c = *UpgradesManager::ActiveCity();
    switch (kind) {
      case Kind::StationCapacity:
        return c.Station->StationCapacityLevel;
      case Kind::BusTicket:
        return c.Bus->TicketLevel;
      case Kind::BusSpeed:
        return c.Bus->SpeedLevel;
      case Kind::BusCapacity:
        return c.Bus->CapacityLevel;
      case Kind::PeopleDensity:
        break;
    }
    return c.People->DensityLevel;
  }

  void SetMode(Mode mode) {
    while (manager->CurrentBuyAmount() != mode) manager->CycleBuyAmount();
  }

  // The same start for both ways of buying; a cap reached earlier hid the
  // buttons, which only a reload shows again.
  void Start(const KindDef& k, int32_t level, double balance, Mode mode) {
    Level(k.kind) = level;
    for (const KindDef& other : kKinds) ButtonOf(manager->Views(other.purchase).sheet)->gameObject()->SetActive(true);
    GameHandler::instance->SetBalance(balance);
    SetMode(mode);
    // Level and balance were written directly into the state, so prices and labels have to be
    // worked out again before a test reads them. The level, boost and mode must be in place by
    // this point.
    manager->UpdateCosts();
    actions = 0;
  }

  // Compares doubles exactly. Adding the same prices in another order can differ in the last bit,
  // and that is the kind of difference these tests must catch.
  static uint64_t Bits(double d) { return std::bit_cast<uint64_t>(d); }
  static double Balance() { return GameHandler::instance->CurrentBalance; }

  UpgradesManager* manager = nullptr;
  BoostManager* boosts = nullptr;
  int32_t actions = 0;
};

// Buys from the same start twice, first by single taps and then by one tap at x10 or Max, and
// demands the same outcome. The single taps are the reference, so the expected counts and sums
// follow the game's prices and need no table of their own.
TEST_F(MultiLevelPurchaseTest, OneTapBuysWhatSingleTapsWouldAndShowsTheirSummedPrice) {
  // From no money at all to more than any run can spend, so that on the low side money ends a
  // purchase and on the high side the cap or the tap's limit does.
  const double balances[] = {0, 30, 5000, 2.5e6, 1e15, 3.56e30, 1e300};
  // The table reaches every way a tap ends: no level, some, ten, the cap, and
  // the most a Max tap buys.
  bool none = false, some = false, ten = false, capped = false, most = false;
  for (const bool halfCost : {false, true}) {
    boosts->HalfCostMultiplier = halfCost ? 0.5f : 1.0f;
    for (const KindDef& k : kKinds) {
      BuyButton& button = *ButtonOf(manager->Views(k.purchase).sheet).Get();
      for (const int32_t start : k.startLevels) {
        for (const double balance : balances) {
          for (const Mode mode : {Mode::Ten, Mode::Max}) {
            SCOPED_TRACE(std::string(k.name) + " from level " + std::to_string(start) + " with " +
                         std::to_string(balance) + (mode == Mode::Ten ? " x10" : " Max") +
                         (halfCost ? " at half cost" : ""));
            // Single taps, as the player makes them today.
            Start(k, start, balance, Mode::One);
            // The single taps stop at the same number of levels that one tap may buy in this mode.
            const int32_t limit = BuyAmount::Limit(mode);
            int32_t singles = 0;
            double summed = 0;
            // Ends for one of three reasons: the limit is reached, the button is hidden because
            // the upgrade is at its cap, or the next level costs too much.
            while (singles < limit && button.gameObject()->activeSelf() &&
                   GameHandler::instance->CanBuy(button._amount)) {
              // Must be added before the click, since buying a level changes the price on the
              // button to that of the next one.
              summed += button._amount;
              button.Clicked();
              ++singles;
            }
            none |= singles == 0;
            some |= singles > 1 && singles < 10;
            ten |= singles == 10;
            // Read now, because the next Start shows all the buttons again and the sign of a
            // reached cap would be lost.
            capped |= !button.gameObject()->activeSelf();
            most |= singles == BuyAmount::kMaxLevels;
            // Copied here because Start overwrites the balance, the level and the action count for
            // the second way of buying.
            const uint64_t singleBalance = Bits(Balance());
            const int32_t singleLevel = Level(k.kind);
            const int32_t singleActions = actions;
            // The single taps have moved the price on, so the start is set up again just to read
            // the price of the first level. It is what the button shows when not even one level
            // can be paid.
            const double firstPrice = [&] {
              Start(k, start, balance, Mode::One);
              return button._amount;
            }();

            // One tap at x10 or Max.
            Start(k, start, balance, mode);
            const MultiLevelPurchase::Plan plan = button.LevelPlan();
            EXPECT_EQ(plan.count, singles);
            const std::string label = button._text->text;
            // With a balance of 0 the plan counts no levels, yet the label reads x1 with the price
            // of one level, so the player sees what to save for.
            EXPECT_EQ(label, "x" + std::to_string(std::max(singles, 1)) + " " +
                                 MoneyFormat::Default(singles > 0 ? summed : firstPrice));
            EXPECT_EQ(Bits(button._amount), Bits(singles > 0 ? summed : firstPrice));
            // Clicked even when the plan is empty; the balance, the level and the action count
            // must then stay as they were.
            button.Clicked();
            EXPECT_EQ(Bits(Balance()), singleBalance);
            EXPECT_EQ(Level(k.kind), singleLevel);
            EXPECT_EQ(actions, singleActions) << "one purchase, and so one quest event, per level";
          }
        }
      }
    }
  }
  // Fails when a change of prices or caps leaves one of these endings without a case, which would
  // otherwise pass unnoticed.
  EXPECT_TRUE(none && some && ten && capped && most);
}

TEST_F(MultiLevelPurchaseTest, ATenTapStopsAtTenAndAtTheCap) {
  // Index 3 is BusCapacity, so a change of order in kKinds has to be followed here. The balance of
  // 1e300 keeps money from being what stops the purchase.
  const KindDef& seats = kKinds[3];
  BuyButton& button = *ButtonOf(manager->Views(seats.purchase).sheet).Get();
  Start(seats, 1, 1e300, Mode::Ten);
  EXPECT_EQ(button.LevelPlan().count, 10);
  button.Clicked();
  // Ten levels on top of level 1, although the money would pay for more.
  EXPECT_EQ(Level(seats.kind), 11);

  // Seats end at 500: from 4 + 493 seats three levels are left.
  Start(seats, 493, 1e300, Mode::Max);
  EXPECT_EQ(button.LevelPlan().count, 3);
  button.Clicked();
  EXPECT_EQ(UpgradesManager::ActiveCity()->Bus->CapacityCurrentVal(), 500);
  EXPECT_FALSE(button.gameObject()->activeSelf()) << "the capped upgrade hides its buttons as after single taps";
  // At the cap there is no next level, so its price is absent instead of being zero.
  EXPECT_FALSE(UpgradesManager::LevelPrice(seats.kind, 0).has_value());
}

// The three steps end where they began, which proves that the switch wraps around. The choice is
// read back from the prefs after each step, so it is stored at once and not at exit.
TEST_F(MultiLevelPurchaseTest, TheSwitchCyclesAndIsKeptAndAStrangeStoredChoiceBuysOne) {
  EXPECT_EQ(manager->CurrentBuyAmount(), Mode::One);
  const Mode expected[] = {Mode::Ten, Mode::Max, Mode::One};
  for (const Mode m : expected) {
    manager->CycleBuyAmount();
    EXPECT_EQ(manager->CurrentBuyAmount(), m);
    EXPECT_EQ(engine::PlayerPrefs::GetInt(BuyAmount::kPrefKey), static_cast<int>(m));
  }
  // No mode has the number 7. Loading it falls back to one level a tap and logs the fact, so a bad
  // entry cannot buy more than the player asked for.
  engine::PlayerPrefs::SetInt(BuyAmount::kPrefKey, 7);
  EXPECT_EQ(BuyAmount::Load(), Mode::One);
  EXPECT_TRUE(Logged("BuyAmount"));
}

}  // namespace
