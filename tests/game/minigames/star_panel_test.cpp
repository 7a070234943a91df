// The star countdown of a mini-game round and the visit's star counter.
#include <gtest/gtest.h>

#include <string>

#include "engine/game_object.h"
#include "engine/prefs.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_builder.h"
#include "game/minigames/star_panel_controller.h"
#include "game/minigames/total_star_panel_controller.h"
#include "support/test_world.h"

namespace {

// Tests the star countdown on a panel put together by hand, without a mini-game scene. A round
// goes from DOReset through the slide into place and the countdown to DOEnd, which sends star
// icons flying; when they have landed, the visit's counter is stored. The round length, the
// failure timer and the pending stars are static, so the fixture sets the length for its tests and
// puts it back afterwards.
class StarPanelTest : public depot::testing::TestWorld {
 protected:
  void SetUp() override {
    TestWorld::SetUp();
    engine::GameObject* canvas = engine::CreateCanvas();
    auto node = [&](const char* name) { return engine::CreateUiObject(name, &canvas->transform()); };
    auto* middle = node("MiddlePanel")->GetComponent<engine::RectTransform>();
    auto* up = node("Up")->GetComponent<engine::RectTransform>();
    // Sets the upper position apart from the normal one, which gives the panel a distance to
    // slide.
    up->SetAnchoredPosition({0, 500});
    engine::GameObject* sliderObject = node("Slider");
    auto* slider = sliderObject->AddComponent<engine::Slider>();
    total = node("Total")->AddComponent<TotalStarPanelController>();
    total->text = engine::AddText(node("TotalText"), {});
    panel = canvas->AddComponent<StarPanelController>();
    panel->middlePanel = middle;
    panel->middlePanelNormalPos = node("Normal")->GetComponent<engine::RectTransform>();
    panel->middlePanelUpPos = up;
    panel->slider = slider;
    panel->timeLeft = engine::AddText(node("TimeLeft"), {});
    panel->leftStarChild = engine::AddImage(node("LeftStar"), {.sprite = "star"});
    panel->rightStarChild = engine::AddImage(node("RightStar"), {.sprite = "star"});
    panel->starSpawnTransform = node("Spawn")->GetComponent<engine::RectTransform>();
    panel->starTargetTransform = node("Target")->GetComponent<engine::RectTransform>();
    // Fourteen seconds split evenly into 7 for each of the two draining stars, which keeps the
    // expected values simple.
    StarPanelController::totalTime = 14;
    Frames(1);
  }
  void TearDown() override {
    // These statics outlive the scene, so they are reset here to keep a short round or leftover
    // stars out of later tests.
    StarPanelController::totalTime = 20;
    TotalStarPanelController::currentLevelSecretStarAmount = 0;
    TestWorld::TearDown();
  }
  // A round whose answer comes `seconds` into the countdown.
  void AnswerAfter(double seconds, bool right) {
    panel->DOReset();
    // The countdown starts when the slide ends, so the wait for the answer begins after it. The
    // extra 0.05 s is small beside the half second that separates the nearest test cases from a
    // star boundary.
    Seconds(StarPanelController::kSlideSeconds + 0.05);
    ASSERT_TRUE(panel->started);
    Seconds(seconds);
    panel->DOEnd(right);
  }
  int Stored() const { return engine::PlayerPrefs::GetInt("TicketStarAmount"); }

  StarPanelController* panel = nullptr;
  TotalStarPanelController* total = nullptr;
};

TEST_F(StarPanelTest, TheStarsOfAnAnswerFollowTheTimeLeft) {
  struct Case {
    double seconds;
    // The limits lie at 7 and 14 seconds: 6.5 still earns 3 stars, 7.5 and 13.5 earn 2, and an
    // answer after the end still earns 1.
    int stars;
  } cases[] = {{0.5, 3}, {6.5, 3}, {7.5, 2}, {13.5, 2}, {15, 1}, {30, 1}};
  // Adds up over the cases, because the stored counter carries on from round to round while the
  // pending amount covers a single answer.
  int expected = 0;
  for (const Case& c : cases) {
    AnswerAfter(c.seconds, true);
    EXPECT_EQ(TotalStarPanelController::currentLevelSecretStarAmount, c.stars) << c.seconds;
    // The number of flying icons is checked as a range, as it need not match the stars earned.
    EXPECT_GE(panel->starIcons.size(), 3u);
    EXPECT_LE(panel->starIcons.size(), 9u);
    EXPECT_EQ(Stored(), expected) << "the counter waits for the flying stars";
    Seconds(1.4);
    expected += c.stars;
    EXPECT_EQ(Stored(), expected) << c.seconds;
    EXPECT_EQ(total->text->text, std::to_string(expected));
    EXPECT_TRUE(panel->starIcons.empty());
  }
}

TEST_F(StarPanelTest, TheCountdownShowsWholeSecondsAndDrainsTheRightStarFirst) {
  panel->DOReset();
  EXPECT_EQ(panel->timeLeft->text, "14");
  Seconds(StarPanelController::kSlideSeconds - 0.1);
  EXPECT_FALSE(panel->started) << "the countdown waits for the panel to arrive";
  // The first 0.1 s completes the slide, then 3.5 of the right star's 7 seconds pass, leaving it
  // about half full and the left one untouched.
  Seconds(0.1 + 3.5);
  EXPECT_LT(panel->rightStarChild->fillAmount, 0.6f);
  EXPECT_FLOAT_EQ(panel->leftStarChild->fillAmount, 1.0f);
  // Now 10.5 seconds in, the left star is halfway through its own 7. The 4 seconds that follow
  // pass the end at 14 and start the failure timer.
  Seconds(7);
  EXPECT_LT(panel->leftStarChild->fillAmount, 0.6f);
  EXPECT_FALSE(StarPanelController::failureTimerOn);
  Seconds(4);
  EXPECT_EQ(panel->timeLeft->text, "0");
  EXPECT_TRUE(StarPanelController::failureTimerOn);
  const float ranOut = StarPanelController::failureTimerTime;
  Seconds(2);
  EXPECT_EQ(StarPanelController::failureTimerTime, ranOut) << "set once per round";
  EXPECT_EQ(StarPanelController::currentStarMultiplier, 1);
}

TEST_F(StarPanelTest, AWrongAnswerFliesNothingAndCountsNothing) {
  // Starts from 4 stars so that a wrong answer that adds to the counter or resets it would be
  // noticed.
  engine::PlayerPrefs::SetInt("TicketStarAmount", 4);
  AnswerAfter(1, false);
  EXPECT_TRUE(panel->starIcons.empty());
  EXPECT_FALSE(panel->started);
  Seconds(1.5);
  EXPECT_EQ(Stored(), 4);
  EXPECT_EQ(TotalStarPanelController::currentLevelSecretStarAmount, 0);
}

TEST_F(StarPanelTest, ASecondAnswerDuringTheFlightBanksThePendingStarsAtOnce) {
  AnswerAfter(1, true);
  Seconds(0.5);
  EXPECT_EQ(Stored(), 0);
  panel->DOEnd(true);  // still 3 stars: the countdown stopped with most of it left
  // The 3 stars still in flight and the 3 of the second answer are stored together, 0 to 6,
  // without waiting for the icons. When these land, the total must stay at 6.
  EXPECT_EQ(Stored(), 6);
  EXPECT_FALSE(panel->starIcons.empty());
  Seconds(1.4);
  EXPECT_EQ(Stored(), 6);
  EXPECT_TRUE(panel->starIcons.empty());
}

}  // namespace
