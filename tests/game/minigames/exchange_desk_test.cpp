// The exchange desk's rules, driven on its own scene: the machine's display,
// exact and wrong pay-backs, the slot limit, the tutorial's slot order, the
// time-out and the end of the visit.
#include <gtest/gtest.h>

#include <string>

#include "engine/game_object.h"
#include "engine/input.h"
#include "engine/prefs.h"
#include "engine/ui/text.h"
#include "game/core/build_index.h"
#include "game/minigames/exchange_character.h"
#include "game/minigames/exchange_drawer.h"
#include "game/minigames/exchange_drawer_money.h"
#include "game/minigames/exchange_easy_controller.h"
#include "game/minigames/exchange_manager.h"
#include "game/minigames/exchange_money_parent.h"
#include "game/minigames/exchange_office.h"
#include "game/minigames/exchange_pay_back_parent.h"
#include "game/minigames/exchange_tutorial_controller.h"
#include "game/minigames/star_panel_controller.h"
#include "game/scenes/game_scenes.h"
#include "support/test_world.h"

namespace {

// Drives the currency exchange scene by calling its objects directly instead of dragging with the
// pointer. Load opens the desk, CountPile puts the customer's notes into the machine and waits for
// the open drawer, and Pay moves one drawer note, so a test that pays runs them in that order.
// Results are read from static fields of ExchangeManager and from the win and loss counts on its
// instance. Several tests overwrite such fields, for example neededTotalAmount, to turn a varying
// round into a known sum. Time moves on through Seconds and Frames, so the waits are part of each
// scenario.
class ExchangeDeskTest : public depot::testing::TestWorld {
 protected:
  // The tutorial flag is stored before the scene loads, because the desk's start-up depends on it:
  // without the flag the lesson runs and the amount is fixed. The function returns void since
  // gtest's ASSERT macros need that.
  void Load(bool tutorialDone) {
    engine::Screen::SetSize(540, 960);
    if (tutorialDone) engine::PlayerPrefs::SetInt("ExchangeTutorial", 1);
    RegisterGameScenes();
    engine().LoadScene(build_index::kExchange);
    Frames(2);
    ASSERT_TRUE(ExchangeManager::instance);
  }

  // Steps the game 0.05 s at a time, about 200 steps for the default limit. The status is compared
  // before the first step, so a phase already reached costs no game time, and once more at the
  // end, so one reached on the last step still counts.
  bool WaitFor(GameStatus status, double limit = 10) {
    for (double t = 0; t < limit && ExchangeManager::gameStatus != status; t += 0.05) Seconds(0.05);
    return ExchangeManager::gameStatus == status;
  }

  // Matches the slot's own index field, not its position in All(). Slot 0 holds notes of 1, slot 3
  // of 50 and slot 4 of 100, so paying 4, 3 and 0 makes 151. Gives null when no slot has the
  // index.
  static ExchangeDrawerMoney* Slot(int index) {
    for (const auto& s : ExchangeDrawerMoney::All())
      if (s->index == index) return s.Get();
    return nullptr;
  }

  // A refused press returns at once, with nothing dropped and no time spent, which lets tests use
  // the result to check a lock. After a drop, 0.8 s lets the note's move play out before the next
  // press.
  bool Pay(int index) {
    ExchangeDrawerMoney* slot = Slot(index);
    if (!slot || !slot->Press()) return false;
    slot->DropIntoMachine();
    Seconds(0.8);
    return true;
  }

  // Must run before Pay, since the drawer takes part only from the PayFromDrawer phase on. The
  // status changes before the drawer is checked, hence the extra 1.5 s for it to open.
  void CountPile() {
    ASSERT_TRUE(WaitFor(GameStatus::NotesOnTable));
    Seconds(0.8);
    engine::GameObject* pile = engine::GameObject::Find("MoneyParent");
    ASSERT_NE(pile, nullptr);
    pile->GetComponent<ExchangeMoneyParent>()->DropIntoMachine();
    ASSERT_TRUE(WaitFor(GameStatus::PayFromDrawer));
    Seconds(1.5);
    ASSERT_TRUE(ExchangeDrawer::isOpen);
  }

  static std::string Rounds() {
    return engine::GameObject::Find("RoundsPanelText")->GetComponent<engine::Text>()->text;
  }
};

TEST_F(ExchangeDeskTest, TheMachineShowsTheCustomersCurrencyARateAndTheDrawersAmount) {
  Load(false);  // the tutorial fixes the amount at 151
  ASSERT_TRUE(WaitFor(GameStatus::NotesOnTable));
  Seconds(0.8);
  engine::GameObject* pile = engine::GameObject::Find("MoneyParent");
  ASSERT_NE(pile, nullptr);
  pile->GetComponent<ExchangeMoneyParent>()->DropIntoMachine();
  // Waits for the machine's own tuned travel time plus a small margin. The same text later shows
  // the paid and needed amounts, so it has to be read early.
  Seconds(ExchangeEasyController::Get().Money_GoMachine_1_Speed + 0.05);
  const std::string shown = ExchangeOffice::instance->text->text;
  const std::string from = ExchangeManager::Symbol(ExchangeCharacter::moneyType);
  const std::string tail =
      std::string(" = ") + ExchangeManager::Symbol(ExchangeManager::selectedDrawerMoneyType) + "151";
  // Searching backwards from position 0 can match only at the very start, which makes this a
  // "starts with" check.
  ASSERT_EQ(shown.rfind(from, 0), 0u) << shown;
  // Strictly longer than both ends together means at least one character is left for the rate, so
  // the length computed below cannot wrap under zero.
  ASSERT_GT(shown.size(), from.size() + tail.size());
  ASSERT_EQ(shown.substr(shown.size() - tail.size()), tail) << shown;
  // Cuts the rate out of the middle. With one-byte symbols, "X120 = Y151" has 11 bytes, the head 1
  // and the tail 7, which leaves the 3 bytes "120".
  const int rate = std::stoi(shown.substr(from.size(), shown.size() - from.size() - tail.size()));
  EXPECT_GE(rate, 75);
  EXPECT_LE(rate, 150);
  EXPECT_NE(ExchangeCharacter::moneyType, ExchangeManager::selectedDrawerMoneyType);
}

TEST_F(ExchangeDeskTest, OnlyTheExactAmountIsARightExchange) {
  // Both cases start with 100 + 50 = 150. Slot 0 adds 1 and hits 151 exactly; slot 1 adds 5 and
  // ends at 155, which completes the pile but is a wrong exchange.
  const struct {
    int lastSlot;
    bool right;
  } cases[] = {{0, true}, {1, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.lastSlot);
    // The scene is loaded anew for each case, and the counts below rely on it: the first case ends
    // with one win, while the second expects none.
    Load(true);
    CountPile();
    // Replaces the amount only after the pile has been counted, so that the notes paid below have
    // a known result.
    ExchangeManager::neededTotalAmount = 151;
    ASSERT_TRUE(Pay(4));
    ASSERT_TRUE(Pay(3));
    EXPECT_EQ(ExchangeManager::totalAmount, 150);
    EXPECT_EQ(ExchangeManager::gameStatus, GameStatus::PayFromDrawer);
    EXPECT_TRUE(ExchangeDrawer::isOpen);
    ASSERT_TRUE(Pay(c.lastSlot));
    EXPECT_EQ(ExchangeManager::gameStatus, GameStatus::PayBackOntoTable);
    EXPECT_FALSE(Pay(2)) << "the slots lock once the pile is complete";
    engine::GameObject* payBack = engine::GameObject::Find("GeriOdemeParent");
    ASSERT_NE(payBack, nullptr);
    payBack->GetComponent<ExchangePayBackParent>()->GoToTable();
    Seconds(9);
    EXPECT_EQ(ExchangeManager::instance->winCount, c.right ? 1 : 0);
    EXPECT_EQ(ExchangeManager::instance->loseCount, c.right ? 0 : 1);
  }
}

TEST_F(ExchangeDeskTest, ASlotGivesTenNotesACustomer) {
  Load(true);
  CountPile();
  // An amount far above ten notes of 1 keeps the pile incomplete. The eleventh press is then
  // refused by the slot's own limit and not by the lock on a finished pile, as the payment from
  // slot 1 confirms.
  ExchangeManager::neededTotalAmount = 1000;
  for (int i = 0; i < 10; ++i) ASSERT_TRUE(Pay(0)) << "note " << i + 1;
  EXPECT_FALSE(Pay(0));
  EXPECT_FALSE(Slot(0)->clickable);
  EXPECT_EQ(ExchangeManager::totalAmount, 10);
  EXPECT_TRUE(Pay(1)) << "other slots still pay";
}

TEST_F(ExchangeDeskTest, ATakenNoteBlocksOtherSlotsAndAMissReturnsIt) {
  Load(true);
  CountPile();
  ASSERT_TRUE(Slot(2)->Press());
  EXPECT_FALSE(Slot(3)->Press()) << "one note in hand at a time";
  Slot(2)->Release();  // the pointer is nowhere near the machine
  Frames(1);
  EXPECT_FALSE(ExchangeManager::anyMoneyDrawing);
  // A missed drop costs nothing: the slot is back at its full ten, the total is still 0, and
  // another slot may be pressed.
  EXPECT_EQ(Slot(2)->currentCount, 10);
  EXPECT_EQ(ExchangeManager::totalAmount, 0);
  EXPECT_TRUE(Slot(3)->Press());
}

TEST_F(ExchangeDeskTest, TheTutorialTakesOnlyTheSlotItPointsAt) {
  Load(false);
  ASSERT_TRUE(ExchangeTutorialController::tutorialOn);
  CountPile();
  // The lesson has moved on to its drawer step once the pile is counted. From here it accepts
  // slots 4, 3 and 0 in that order, 100 + 50 + 1 = 151.
  ASSERT_EQ(ExchangeTutorialController::counter, 2);
  EXPECT_FALSE(Slot(2)->Press());
  // The refused press must not leave the note-in-hand flag set, or the right slot would be blocked
  // as well.
  EXPECT_FALSE(ExchangeManager::anyMoneyDrawing);
  ASSERT_TRUE(Pay(4));
  EXPECT_FALSE(Pay(0));
  ASSERT_TRUE(Pay(3));
  ASSERT_TRUE(Pay(0));
  EXPECT_EQ(ExchangeManager::gameStatus, GameStatus::PayBackOntoTable);
  EXPECT_EQ(ExchangeManager::totalAmount, 151);
  engine::GameObject::Find("GeriOdemeParent")->GetComponent<ExchangePayBackParent>()->GoToTable();
  // The pay-back drop itself ends the tutorial; a direct hand-over here
  // stands in for the drag, so end it the same way.
  ExchangeTutorialController::Check();
  EXPECT_FALSE(ExchangeTutorialController::tutorialOn);
  EXPECT_EQ(engine::PlayerPrefs::GetInt("ExchangeTutorial"), 1);
  Seconds(9);
  EXPECT_EQ(ExchangeManager::instance->winCount, 1);
}

TEST_F(ExchangeDeskTest, ATimeOutSendsTheCustomerAwayAndShutsTheDesk) {
  Load(true);
  CountPile();
  ExchangeManager::neededTotalAmount = 151;
  ASSERT_TRUE(Pay(4));
  StarPanelController::failureTimerOn = true;
  // Sets the run-out well before the clock's start, so the wait that follows a run-out counts as
  // over at the next update.
  StarPanelController::failureTimerTime = -100;
  Frames(2);
  EXPECT_FALSE(StarPanelController::failureTimerOn);
  // Find skips inactive objects, so null here means the pile is hidden or gone.
  EXPECT_EQ(engine::GameObject::Find("MoneyParent"), nullptr);
  EXPECT_EQ(engine::GameObject::Find("GeriOdemeParent"), nullptr);
  EXPECT_FALSE(Pay(3)) << "no pay-back may reach the leaving customer";
  Seconds(8);
  EXPECT_EQ(ExchangeManager::instance->loseCount, 1);
  EXPECT_EQ(ExchangeManager::instance->winCount, 0);
  // A time-out uses up one of the six rounds, just as a wrong exchange does.
  EXPECT_EQ(Rounds(), "5 / 6");
  // The next customer starts afresh.
  CountPile();
  EXPECT_EQ(ExchangeManager::totalAmount, 0);
  EXPECT_EQ(Slot(3)->currentCount, 10);
}

TEST_F(ExchangeDeskTest, TheCustomerWalksToTheDoorAndOnToTheCounter) {
  Load(true);
  ExchangeEasyController* tune = ExchangeEasyController::instance.Get();
  // With the walk speed and both multipliers at 1, each leg of the walk should last one second.
  // They are set right after loading, while the customer still waits to start.
  tune->Character_WalkSpeed = 1;
  ExchangeCharacter* customer = ExchangeCharacter::Current();
  ASSERT_NE(customer, nullptr);
  customer->moveSpeedMultiplier = 1;
  customer->rotateSpeedMultiplier = 1;
  // Measures distance on the floor only, so a marker at another height than the customer still
  // counts as reached.
  const auto flat = [](engine::Vec3 a, engine::Vec3 b) { return engine::Vec2{a.x - b.x, a.z - b.z}.Length(); };
  ExchangeOffice* office = ExchangeOffice::instance.Get();
  const engine::Vec3 door = office->characterOnDoorTransform->transform().position();
  const engine::Vec3 counter = office->characterWalkTargetTransform->transform().position();
  // Walking starts Character_WaitTimeBeforeWalk after the desk opened (a
  // frame or two before the clock below starts).
  double atDoor = -1, atCounter = -1;
  for (double t = 0; t < 5 && atCounter < 0; t += kFrame) {
    Frames(1);
    const engine::Vec3 p = customer->transform().position();
    // Keeps the first frame on which the customer stands at the door; later frames cannot
    // overwrite it.
    if (atDoor < 0 && flat(p, door) < 0.01f) atDoor = t;
    if (atCounter < 0 && flat(p, counter) < 0.01f) atCounter = t;
  }
  // The tolerance is wider here because the clock starts a frame or two late. That offset cancels
  // out in the difference checked next.
  EXPECT_NEAR(atDoor, tune->Character_WaitTimeBeforeWalk + 1.0, 0.06);
  EXPECT_NEAR(atCounter - atDoor, 1.0, 0.03);
  EXPECT_NEAR(customer->transform().eulerAngles().y, 0.0f, 1.0f) << "it faces the clerk";
}

TEST_F(ExchangeDeskTest, SixCustomersCountTheRoundsDownAndTheVisitEnds) {
  Load(true);
  EXPECT_EQ(Rounds(), "6 / 6");
  ExchangeManager* desk = ExchangeManager::instance.Get();
  for (int left = 5; left >= 0; --left) {
    // Odd values win and even ones lose, three of each, so both kinds of result are shown to count
    // the rounds down.
    if (left % 2)
      desk->Win();
    else
      desk->Lose();
    EXPECT_EQ(Rounds(), std::to_string(left) + " / 6");
    EXPECT_EQ(desk->GameOver(), left == 0);
  }
  desk->Lose();  // a late report after the end changes nothing
  EXPECT_EQ(desk->winCount + desk->loseCount, 6);
  // The end of the visit is not immediate: a short while later it leaves the flag that makes the
  // city open its result panel.
  Seconds(2.5);
  EXPECT_EQ(engine::PlayerPrefs::GetInt("miniGameEnded"), 1);
}

}  // namespace
