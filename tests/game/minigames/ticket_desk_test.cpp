// The ticket desk played through its real scene: the line filling and moving
// up, the swipe threshold and direction, the stamp's scoring, the time-out,
// the first-visit lesson, a whole visit back to the city, and pictures of the
// desk (kept in DEPOT_SCREENSHOT_DIR when it is set).
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <set>
#include <string>

#include "engine/game_object.h"
#include "engine/input.h"
#include "engine/prefs.h"
#include "engine/render/renderer.h"
#include "engine/scene_manager.h"
#include "engine/time.h"
#include "engine/tween.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/core/build_index.h"
#include "game/minigames/star_panel_controller.h"
#include "game/minigames/ticket_character.h"
#include "game/minigames/ticket_manager.h"
#include "game/minigames/ticket_place_controller.h"
#include "game/minigames/ticket_ticket_controller.h"
#include "game/minigames/ticket_tutorial_controller.h"
#include "game/minigames/total_star_panel_controller.h"
#include "game/scenes/game_scenes.h"
#include "support/test_world.h"

namespace {

// Plays the ticket desk in its real scene, from the line filling up to the return to the city.
// Open stores the settings and loads the scene, WaitForTicket runs the game until the customer in
// front can be answered, and a swipe, given as input or by calling the character, decides on the
// ticket. Tests then let the stamp and hand-back play out and compare the answer with the ticket's
// own wrong flag. The star panel's static timer is shared with other tests, so the fixture resets
// it before and after each one.
class TicketDeskTest : public depot::testing::TestWorld {
 protected:
  void SetUp() override {
    TestWorld::SetUp();
    TotalStarPanelController::currentLevelSecretStarAmount = 0;
    StarPanelController::failureTimerOn = false;
    StarPanelController::failureTimerTime = 0;
    engine::Screen::SetSize(540, 960);
  }
  void TearDown() override {
    TotalStarPanelController::currentLevelSecretStarAmount = 0;
    StarPanelController::totalTime = 20;
    StarPanelController::failureTimerOn = false;
    TestWorld::TearDown();
  }
  void Open(bool tutorialDone = true) {
    // Settings are stored before loading, since the scene reads them as it starts. City 0 is where
    // the visit returns to at its end.
    if (tutorialDone) engine::PlayerPrefs::SetInt("TicketTutorial", 1);
    engine::PlayerPrefs::SetInt("ActiveCityId", 0);
    RegisterGameScenes();
    engine().LoadScene(build_index::kTicket);
    Frames(2);
    ASSERT_TRUE(TicketPlaceController::instance);
  }
  TicketPlaceController& Line() { return *TicketPlaceController::instance.Get(); }
  std::string Rounds() {
    engine::GameObject* o = engine::GameObject::Find("RoundsPanelText");
    return o ? o->GetComponent<engine::Text>()->text : "";
  }
  // Runs until the customer at the desk holds its ticket up; null if never.
  TicketCharacter* WaitForTicket(double limit = 12) {
    for (double t = 0; t < limit; t += 0.1) {
      TicketCharacter* c = TicketPlaceController::CurrentCharacter();
      // A ticket can be swiped while it is still rising, so canSwipe alone is not enough here; the
      // ticket's tween must have finished too. The customer may also be null between two turns.
      if (c && c->canSwipe && !engine::Tween::IsTweening(*c->ticket.Get())) return c;
      Seconds(0.1);
    }
    return nullptr;
  }
  void Swipe(float fromX, float toX) {
    engine::InputFeed::PointerDown({fromX, 500});
    // Press and release fall in separate frames so that the desk sees each of them.
    Frames(1);
    engine::InputFeed::PointerUp({toX, 500});
    Frames(1);
  }
  void Shot(const std::string& name) {
    const char* keep = std::getenv("DEPOT_SCREENSHOT_DIR");
    const std::string dir = keep && *keep ? std::string(keep) : dataDir();
    const std::string path = dir + "/" + name + ".png";
    EXPECT_TRUE(engine().Service<engine::Renderer>().Screenshot(path, 540, 960)) << path;
    // A size check catches a picture file that was created but holds next to nothing.
    EXPECT_GT(std::filesystem::file_size(path), 1000u) << path;
  }
};

TEST_F(TicketDeskTest, NineCustomersFileInWithGrowingWalks) {
  Open();
  EXPECT_EQ(Rounds(), "12 / 12");
  // One customer is there from the start. At 0.45 s apart, four more arrive in 1.8 s, and the
  // added 0.05 s keeps the check clear of the last arrival.
  EXPECT_EQ(Line().Characters.size(), 1u);
  // One more every 0.45 s, until the nine places are taken.
  Seconds(0.45 * 4 + 0.05);
  EXPECT_EQ(Line().Characters.size(), 5u);
  Seconds(5);
  ASSERT_EQ(Line().Characters.size(), 9u);
  // Nobody has been served yet, so arrival order and place in line are still the same number.
  for (size_t i = 0; i < 9; ++i) {
    auto* c = Line().Characters[i]->GetComponent<TicketCharacter>();
    EXPECT_EQ(c->queueOrder, static_cast<int>(i));
    EXPECT_EQ(c->currentTransformIndex, static_cast<int>(i));
  }
  Shot("ticket_line");
}

TEST_F(TicketDeskTest, SwipeThresholdAndDirection) {
  Open();
  TicketCharacter* c = WaitForTicket();
  ASSERT_NE(c, nullptr);
  Shot("ticket_on_screen");
  // Short moves are not a decision, wherever they go.
  Swipe(300, 399);
  // Both moves are 99 pixels, one short of a decision.
  Swipe(300, 201);
  EXPECT_TRUE(c->canSwipe);
  EXPECT_FALSE(c->swiped);
  // A release whose press came before the ticket was up is no decision.
  c->canSwipe = false;
  engine::InputFeed::PointerDown({100, 500});
  Frames(1);
  c->canSwipe = true;
  engine::InputFeed::PointerUp({400, 500});
  Frames(1);
  EXPECT_FALSE(c->swiped);
  // Exactly 100 pixels to the right accepts.
  Swipe(300, 400);
  EXPECT_FALSE(c->canSwipe);
  EXPECT_TRUE(c->swiped);
  EXPECT_TRUE(c->ticketAccepted);
  Seconds(0.8);
  Shot("ticket_stamped");
  // Accepting is correct exactly when the ticket has no mistake. The first verdict mark belongs to
  // accepting, the second to rejecting.
  EXPECT_EQ(c->answerCorrect, !c->Ticket()->ThatTicketIsWrong);
  EXPECT_TRUE(c->Ticket()->verdictMarks[0]->activeSelf());
}

TEST_F(TicketDeskTest, AFingerSwipeDecidesToo) {
  Open();
  TicketCharacter* c = WaitForTicket();
  ASSERT_NE(c, nullptr);
  engine::InputFeed::FingerDown(1, {400, 600});
  Frames(1);
  engine::InputFeed::FingerMove(1, {300, 600});
  Frames(1);
  // From 400 down to 250 is 150 pixels to the left, enough to reject.
  engine::InputFeed::FingerUp(1, {250, 600});
  Frames(2);
  EXPECT_TRUE(c->swiped);
  EXPECT_FALSE(c->ticketAccepted);
}

TEST_F(TicketDeskTest, ALeftSwipeRejects) {
  Open();
  TicketCharacter* c = WaitForTicket();
  ASSERT_NE(c, nullptr);
  EXPECT_FALSE(c->Swipe(99));
  // Swipe takes the start minus the end, so a positive value is a move to the left and rejects,
  // while a negative one accepts. The limit of 100 is the same as for the pointer.
  EXPECT_TRUE(c->Swipe(100));
  EXPECT_FALSE(c->ticketAccepted);
  EXPECT_FALSE(c->Swipe(-300)) << "one decision per ticket";
  Seconds(1.5);
  EXPECT_EQ(c->answerCorrect, c->Ticket()->ThatTicketIsWrong);
  EXPECT_TRUE(c->Ticket()->verdictMarks[1]->activeSelf());
  // On the hand-back the desk flashes the answer.
  Seconds(1.0);
  // The flash object is looked up by the outcome, because the ticket may or may not contain a
  // mistake and rejecting it can be right or wrong.
  engine::GameObject* flash = engine::GameObject::FindWithTag(c->answerCorrect ? "correctAns" : "wrongAns");
  ASSERT_NE(flash, nullptr);
  EXPECT_GT(flash->GetComponentInChildren<engine::Image>(true)->color.a, 0.5f);
}

TEST_F(TicketDeskTest, TheTimeOutDecidesWronglyAndClearsTheTimer) {
  Open();
  TicketCharacter* c = WaitForTicket();
  ASSERT_NE(c, nullptr);
  // The countdown has been running; pretend it ran out long ago.
  StarPanelController::failureTimerOn = true;
  // Puts the run-out just over 15 seconds into the past on the unscaled clock, so the next frame
  // has to decide for the player.
  StarPanelController::failureTimerTime = static_cast<float>(engine::Time::unscaledTime()) - 15.01f;
  Frames(1);
  EXPECT_FALSE(StarPanelController::failureTimerOn);
  EXPECT_EQ(StarPanelController::failureTimerTime, 0.0f);
  EXPECT_FALSE(c->canSwipe);
  // The forced decision is the wrong one on purpose: a faulty ticket is accepted and a good one
  // rejected, so the answer can never be correct.
  EXPECT_EQ(c->ticketAccepted, c->Ticket()->ThatTicketIsWrong);
  Seconds(1.5);
  EXPECT_FALSE(c->answerCorrect);
}

TEST_F(TicketDeskTest, AWholeVisitTopsUpTheLineAndReturnsToTheCity) {
  Open();
  // Collects each customer's look; twelve different values at the end mean that no look came twice
  // in the visit.
  std::set<int> looks;
  for (int served = 0; served < 12; ++served) {
    TicketCharacter* c = WaitForTicket(15);
    ASSERT_NE(c, nullptr) << "customer " << served;
    looks.insert(c->skinIndex);
    EXPECT_EQ(c->queueOrder, served);
    // Even customers are accepted with -150 and odd ones rejected with 150, so both paths run
    // within one visit.
    ASSERT_TRUE(c->Swipe(served % 2 ? 150.0f : -150.0f));
    // Stamp and hand-back run to the call of the next customer.
    Seconds(0.25 + 1.0 + 0.8 + 0.87 + 0.7 + 1.25 + 0.1);
    const int left = 12 - (served + 1);
    EXPECT_EQ(Rounds(), std::to_string(left) + " / 12");
    // Nine of the twelve are in line at the start, so only the first three departures bring
    // someone new. Characters also keeps those who have left, which is why it grows to 10, 11 and
    // 12 while the newest stands at the last place, index 8.
    if (served < 3) {
      Seconds(1.1);  // the line moves up and one more joins at the back
      EXPECT_EQ(Line().Characters.size(), static_cast<size_t>(10 + served));
      auto* last = Line().Characters.back()->GetComponent<TicketCharacter>();
      EXPECT_EQ(last->currentTransformIndex, 8);
    }
  }
  EXPECT_EQ(Line().Characters.size(), 12u);
  EXPECT_EQ(looks.size(), 12u);
  Shot("ticket_end");
  Seconds(2.5);
  EXPECT_EQ(engine::PlayerPrefs::GetInt("miniGameEnded"), 1);
  // The stored city is 0, and returning to it leads to the boot scene's index.
  EXPECT_EQ(engine::SceneManager::GetActiveScene().buildIndex(), build_index::kBoot);
}

TEST_F(TicketDeskTest, TheFirstVisitTeachesTheSwipe) {
  Open(false);
  ASSERT_TRUE(TicketTutorialController::tutorialOn);
  TicketCharacter* c = WaitForTicket();
  ASSERT_NE(c, nullptr);
  ASSERT_TRUE(TicketTutorialController::instance);
  engine::GameObject* hand = TicketTutorialController::instance->hand.Get();
  ASSERT_NE(hand, nullptr);
  EXPECT_FALSE(hand->activeSelf());
  // The hand does not come up with the ticket but some seconds later, so it is checked as hidden
  // first and as shown after this wait.
  Seconds(6.4);
  EXPECT_TRUE(hand->activeSelf());
  Shot("ticket_tutorial");
  // The swipe hides the hand at once and stores the lesson as done, so a later visit starts
  // without it.
  ASSERT_TRUE(c->Swipe(-200));
  EXPECT_FALSE(hand->activeSelf());
  EXPECT_FALSE(TicketTutorialController::tutorialOn);
  EXPECT_EQ(engine::PlayerPrefs::GetInt("TicketTutorial"), 1);
}

TEST_F(TicketDeskTest, ASwipeWhileTheTicketRisesStillEndsTheLesson) {
  Open(false);
  TicketCharacter* c = nullptr;
  // Goes frame by frame and takes the first one that allows a swipe, while the ticket may still be
  // moving. WaitForTicket would wait until it has come to rest.
  for (int i = 0; i < 900 && !c; ++i) {
    Frames(1);
    TicketCharacter* at = TicketPlaceController::CurrentCharacter();
    if (at && at->canSwipe) c = at;
  }
  ASSERT_NE(c, nullptr);
  ASSERT_TRUE(c->Swipe(-150));
  // Longer than the 6.4 s after which the hand is shown in the test above, so a hand still due to
  // appear after the early swipe would be caught.
  Seconds(7);
  EXPECT_FALSE(TicketTutorialController::tutorialOn);
  EXPECT_FALSE(TicketTutorialController::instance->hand->activeSelf());
  EXPECT_EQ(engine::PlayerPrefs::GetInt("TicketTutorial"), 1);
}

}  // namespace
