/*
 * Covers the short gifts for speed, ticket price and capacity, and the bus that offers one of them
 * at random. Starting a gift sets its static multiplier and timer and claims the first inactive
 * panel; frame updates then count the timer down and free the panel at the end. Panels are shared
 * between the kinds, so the tests follow which gift holds which panel as gifts overlap. Static
 * multipliers outlive the controller, so they must return to 1 when it is destroyed.
 */
#include "game/rewards/gift_bus_controller.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/time.h"
#include "engine/ui/text.h"
#include "game/rewards/gift_bus.h"
#include "support/test_world.h"

namespace {

using K = GiftBusController;

// A controller with `panelCount` count-down panels laid out as the scene
// does: child 0 the text, then the speed, ticket and capacity icons.
class GiftBusTest : public depot::testing::TestWorld {
 protected:
  void Build(int panelCount) {
    gifts = engine::GameObject::Create("GiftBusController")->AddComponent<GiftBusController>();
    for (int i = 0; i < panelCount; ++i) {
      auto* panel = engine::GameObject::Create("GiftPanel" + std::to_string(i));
      engine::GameObject::Create("Count", &panel->transform())->AddComponent<engine::Text>();
      for (const char* icon : {"SpeedIcon", "TicketIcon", "CapacityIcon"})
        engine::GameObject::Create(icon, &panel->transform());
      // An inactive panel counts as free, so all of them start that way.
      panel->SetActive(false);
      gifts->panels.emplace_back(panel);
    }
  }
  engine::GameObject* Panel(int i) { return gifts->panels[static_cast<size_t>(i)].Get(); }
  std::string Count(int i) {
    return Panel(i)->transform().children()[0]->gameObject()->GetComponent<engine::Text>()->text;
  }
  // Which icon a panel shows: "speed", "ticket", "capacity" or "" for none or several.
  std::string Icon(int i) {
    const char* names[] = {"speed", "ticket", "capacity"};
    std::string shown;
    for (int c = 1; c <= 3; ++c)
      if (Panel(i)->transform().children()[static_cast<size_t>(c)]->gameObject()->activeSelf())
        shown = shown.empty() ? names[c - 1] : "several";
    return shown == "several" ? "" : shown;
  }
  int ActivePanels() {
    int n = 0;
    for (auto& p : gifts->panels) n += p.Get()->activeSelf() ? 1 : 0;
    return n;
  }
  GiftBusController* gifts = nullptr;
};

TEST_F(GiftBusTest, ASecondSpeedGiftExtendsTheSamePanel) {
  Build(3);
  gifts->SpeedBoost(true);
  EXPECT_EQ(K::BoostSpeedMultiple, 1.2f);
  EXPECT_EQ(Count(0), "60");
  Frames(60);
  gifts->SpeedBoost(true);
  // One second of the first 60 has passed, so the second gift brings the timer to 59 + 60 = 119 s
  // instead of restarting it at 60. The shown text follows on the next update.
  EXPECT_NEAR(gifts->SpeedTimer, 119.0f, 0.05f);
  EXPECT_EQ(ActivePanels(), 1) << "no second panel";
  EXPECT_EQ(gifts->s_time, 0);
  Frames(1);
  EXPECT_EQ(Count(0), "119");
}

TEST_F(GiftBusTest, ThreeGiftsTakeThreePanelsInTheOrderTheyStarted) {
  Build(3);
  gifts->TicketBoost(true);
  gifts->SpeedBoost(true);
  gifts->CapacityBoost(true);
  // These values are indexes into the panel list, handed out by starting order and not fixed for a
  // kind.
  EXPECT_EQ(gifts->t_time, 0);
  EXPECT_EQ(gifts->s_time, 1);
  EXPECT_EQ(gifts->c_time, 2);
  EXPECT_EQ(Icon(0), "ticket");
  EXPECT_EQ(Icon(1), "speed");
  EXPECT_EQ(Icon(2), "capacity");
  EXPECT_EQ(K::BoostTicketMultiple, 1.5f);
  EXPECT_EQ(K::BoostCapacityMultiple, 1.5f);
}

TEST_F(GiftBusTest, ASkippedAdvertisementChangesNothing) {
  Build(3);
  gifts->SpeedBoost(false);
  gifts->CapacityBoost(false);
  gifts->TicketBoost(false);
  EXPECT_EQ(ActivePanels(), 0);
  EXPECT_FALSE(gifts->SpeedBoostActivated || gifts->CapacityBoostActivated || gifts->TicketBoostActivated);
  EXPECT_EQ(gifts->SpeedTimer, 0.0f);
  EXPECT_EQ(K::BoostSpeedMultiple, 1.0f);
}

TEST_F(GiftBusTest, CountDownRunsInRealTimeAndEndsOnceAtOrBelowZero) {
  Build(3);
  engine::Time::SetTimeScale(2);  // the speed boost does not shorten gifts
  gifts->SpeedBoost(true);
  // At scale 2 a count in game time would have ended after 30 real seconds. After 59 the gift must
  // still run, with 1 on its panel.
  Frames(60 * 59);
  EXPECT_TRUE(gifts->SpeedBoostActivated);
  EXPECT_EQ(Count(0), "1");
  // A full second would reach about zero; the two extra frames allow for rounding in the summed
  // frame times.
  Frames(60 + 2);
  EXPECT_FALSE(gifts->SpeedBoostActivated);
  EXPECT_FALSE(Panel(0)->activeSelf());
  EXPECT_EQ(K::BoostSpeedMultiple, 1.0f);
}

TEST_F(GiftBusTest, AGiftWithoutAFreePanelRunsWithoutTouchingAnotherKindsPanel) {
  Build(1);
  gifts->SpeedBoost(true);
  Frames(60 * 30);
  // The ticket gift still runs for its full 60 s without a panel. It must not write its icon or
  // count over the speed gift's.
  gifts->TicketBoost(true);  // no panel left for it
  EXPECT_EQ(ActivePanels(), 1);
  Frames(1);
  EXPECT_EQ(Icon(0), "speed");
  EXPECT_EQ(Count(0), "30");
  Frames(60 * 31);  // the speed gift ends first: its panel goes
  EXPECT_FALSE(Panel(0)->activeSelf());
  gifts->CapacityBoost(true);  // takes the freed panel
  // The ticket gift began at 30 s and ends at 90 s, and this step reaches about 91 s. Having no
  // panel of its own, it must not hide the one the capacity gift took at 61 s.
  Frames(60 * 30);             // the ticket gift ends: the capacity panel stays
  EXPECT_FALSE(gifts->TicketBoostActivated);
  EXPECT_TRUE(Panel(0)->activeSelf());
  EXPECT_EQ(Icon(0), "capacity");
}

TEST_F(GiftBusTest, MultipliersGoBackToOneWithTheController) {
  Build(3);
  gifts->SpeedBoost(true);
  gifts->TicketBoost(true);
  // Both gifts are still running, so the multipliers can only go back through the controller's
  // destruction.
  engine::Destroy(gifts->gameObject());
  Frames(1);
  EXPECT_EQ(K::BoostSpeedMultiple, 1.0f);
  EXPECT_EQ(K::BoostTicketMultiple, 1.0f);
}

// Ties go to the even neighbour, so 2.5 shows 2 while 3.5 shows 4. A timer slightly below zero,
// such as -0.3, shows 0.
TEST(GiftBusCount, ShowsTheNearestWholeSecondWithTiesToEven) {
  const struct {
    float timer;
    long shown;
  } cases[] = {{2.5f, 2}, {3.5f, 4}, {0.5f, 0}, {59.4f, 59}, {59.6f, 60}, {-0.3f, 0}};
  for (const auto& c : cases) EXPECT_EQ(GiftBusController::ShownSeconds(c.timer), c.shown) << c.timer;
}

TEST_F(GiftBusTest, TheBusShowsExactlyTheGiftItDrewAtEachActivation) {
  auto* bus = engine::GameObject::Create("GiftBus");
  // The bus draws its gift on activation, so it stays inactive until the three child references
  // are set.
  bus->SetActive(false);
  auto* gift = bus->AddComponent<GiftBus>();
  engine::GameObject* kinds[3];
  const char* names[] = {"SpeedBus", "CapasityBus", "TicketBus"};
  for (int i = 0; i < 3; ++i) kinds[i] = engine::GameObject::Create(names[i], &bus->transform());
  gift->SpeedBus = kinds[0];
  gift->CapacityBus = kinds[1];
  gift->TicketBus = kinds[2];
  bool seen[3] = {};
  // The draw is random, so the loop repeats it 40 times. With equal chances, the odds of missing
  // one of the three kinds are below one in a million.
  for (int round = 0; round < 40; ++round) {
    bus->SetActive(true);
    ASSERT_GE(gift->selector, 0);
    ASSERT_LE(gift->selector, 2);
    seen[gift->selector] = true;
    // Checking all three children also catches one left visible from an earlier round.
    for (int i = 0; i < 3; ++i) EXPECT_EQ(kinds[i]->activeSelf(), i == gift->selector);
    bus->SetActive(false);
  }
  EXPECT_TRUE(seen[0] && seen[1] && seen[2]);
}

}  // namespace
