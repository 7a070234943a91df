// Labels and passengers that keep what they showed while their inputs stand
// still must follow as soon as one of those inputs moves.
#include <gtest/gtest.h>

#include <vector>

#include "engine/camera.h"
#include "engine/engine.h"
#include "engine/input.h"
#include "engine/localization/localized_text.h"
#include "engine/nav_mesh_agent.h"
#include "engine/ui/canvas.h"
#include "engine/ui/text.h"
#include "game/core/game_handler.h"
#include "game/core/money_format.h"
#include "game/core/new_city_model.h"
#include "game/core/run_stats.h"
#include "game/presentation/world_anchor.h"
#include "game/progression/quest_manager.h"
#include "game/rewards/reward_manager.h"
#include "game/simulation/active_city.h"
#include "game/simulation/crowd_manager.h"
#include "game/simulation/simple_nav.h"
#include "game/ui/game_ui.h"
#include "support/city_game.h"

namespace depot::testing {
namespace {

using engine::Vec2;
using engine::Vec3;

// The tests change one input at a time, run a frame or a short while, and compare what is shown
// with a value worked out afresh from the game's state. They also check that the input or the text
// really changed, because a label that stood still could otherwise match by chance.
class SteadyLabels : public CityGame {
 protected:
  // Collects the anchors whose own object and target are both active. Anchors without a target are
  // left out, which Expected relies on, since it follows the target without a check.
  static std::vector<WorldAnchor*> ShownAnchors() {
    std::vector<WorldAnchor*> shown;
    engine::Engine::Get().ForEachObject([&](engine::GameObject& o) {
      auto* anchor = o.GetComponent<WorldAnchor>();
      const engine::GameObject* t = anchor ? anchor->target.Get() : nullptr;
      if (t && t->activeInHierarchy() && o.activeInHierarchy()) shown.push_back(anchor);
    });
    return shown;
  }

  // Where the label must stand for the camera and target as they are now.
  static Vec2 Expected(const WorldAnchor& anchor) {
    // Screen points count y from the bottom and labels count it from the top, both divided by the
    // canvas scale. With a height of 1920 and a scale of 2, a point at (300, 1500) gives (150,
    // 210).
    const int h = engine::Screen::height();
    const float scale = anchor.canvas->ScaleFor(engine::Screen::width(), h);
    const Vec3 p =
        engine::Camera::main()->WorldToScreenPoint(anchor.target->transform().position() + anchor.worldOffset);
    return {p.x / scale, (static_cast<float>(h) - p.y) / scale};
  }

  static Vec2 Placed(const WorldAnchor& anchor) {
    const Vec3 at = anchor.transform().localPosition;
    return {at.x, at.y};
  }
};

TEST_F(SteadyLabels, CourierOffersAndBalanceFollowTheProfitAndTheMoney) {
  OpenCity();
  Frames(2);
  const auto adAmount = [] { return Named("CourierAdAmount")->GetComponent<engine::Text>()->text; };
  const auto freeAmount = [] { return Named("CourierFreeAmount")->GetComponent<engine::Text>()->text; };
  const double before = GameHandler::instance->ProfitPerSecond();
  ActiveCity()->Bus->TicketLevel += 25;
  Frames(1);
  const double pps = GameHandler::instance->ProfitPerSecond();
  // Without a changed profit the checks below would also pass for labels that never follow it.
  ASSERT_NE(pps, before);
  // The advertisement offer is six minutes of profit and the free one a single minute: at 10 per
  // second, 3600 and 600.
  EXPECT_EQ(adAmount(), MoneyFormat::Default(pps * 60 * 6));
  EXPECT_EQ(freeAmount(), MoneyFormat::Default(pps * 60));

  // A label cleared by someone else is written again though its amount stood still.
  Named("CourierAdAmount")->GetComponent<engine::Text>()->text.clear();
  Frames(1);
  EXPECT_EQ(adAmount(), MoneyFormat::Default(pps * 60 * 6));

  // The balance label shows the counted balance, also after it stood still.
  GameHandler::instance->AddToBalance(1e6, false);
  Seconds(3);
  GameUI& ui = *GameUI::instance.Get();
  // Compared with the value being counted on screen, not with the handler's balance, so the check
  // holds whether or not the count has caught up.
  EXPECT_EQ(ui.CurrentBalanceText->text, MoneyFormat::Default(ui.CurrentBalanceVal));
  Frames(3);
  EXPECT_EQ(ui.CurrentBalanceText->text, MoneyFormat::Default(ui.CurrentBalanceVal));

  // The profit per minute on the main screen follows within its refresh.
  const auto perMinute = [] {
    // A missing parameter gives an empty string, which then fails the comparison instead of
    // crashing the test.
    for (const auto& [name, value] : GameUI::instance->ProfitPerSecondTextParam->parameters())
      if (name == "VALUE") return value;
    return std::string();
  };
  // This label refreshes at intervals, so half a second is allowed where the courier's labels get
  // one frame.
  Seconds(0.5);
  EXPECT_EQ(perMinute(), MoneyFormat::DefaultWithoutIcon(pps * 60));
  ActiveCity()->Bus->TicketLevel += 5;
  Seconds(0.5);
  EXPECT_EQ(perMinute(), MoneyFormat::DefaultWithoutIcon(GameHandler::instance->ProfitPerSecond() * 60));
  // Shows that the extra levels are large enough to change the formatted text; otherwise a stale
  // label would pass the check above.
  EXPECT_NE(perMinute(), MoneyFormat::DefaultWithoutIcon(pps * 60));
}

TEST_F(SteadyLabels, AnchoredLabelsFollowTheCameraAndTheirTarget) {
  OpenCity();
  Frames(2);
  std::vector<WorldAnchor*> anchors = ShownAnchors();
  ASSERT_FALSE(anchors.empty());
  for (WorldAnchor* a : anchors) {
    // Compared without tolerance, so any change in how an anchor is placed must be matched in
    // Expected.
    EXPECT_EQ(Placed(*a).x, Expected(*a).x);
    EXPECT_EQ(Placed(*a).y, Expected(*a).y);
  }

  engine::Transform& cam = engine::Camera::main()->transform();
  cam.SetPosition(cam.position() + Vec3{1.5f, 0, -2});
  // Read after the camera moved but before a frame ran, so this is still the old placement.
  const Vec2 first = Placed(*anchors.front());
  Frames(1);
  // Gathered again, since labels may appear or vanish in the frame that has just run.
  for (WorldAnchor* a : ShownAnchors()) {
    EXPECT_EQ(Placed(*a).x, Expected(*a).x);
    EXPECT_EQ(Placed(*a).y, Expected(*a).y);
  }
  EXPECT_NE(Placed(*anchors.front()).x, first.x) << "the camera moved";

  WorldAnchor& a = *anchors.front();
  engine::Transform& target = a.target->transform();
  // The camera now stands still and the target alone moves, so an anchor that watches only the
  // camera is caught here.
  target.SetPosition(target.position() + Vec3{0, 0, 3});
  const Vec2 beforeTarget = Placed(a);
  Frames(1);
  EXPECT_EQ(Placed(a).x, Expected(a).x);
  EXPECT_EQ(Placed(a).y, Expected(a).y);
  EXPECT_NE(Placed(a).y, beforeTarget.y) << "the target moved";
}

TEST_F(SteadyLabels, QuestRowsFollowTheirValuesAndClaims) {
  OpenCity();
  Frames(2);
  QuestManager& quests = *QuestManager::instance.Get();
  const auto expectRows = [&](const char* when) {
    SCOPED_TRACE(when);
    const engine::Text* progress[] = {quests.TMP_Progress.Get(), quests.TMP_Progress2.Get(),
                                      quests.TMP_Progress3.Get()};
    const Quest* current[] = {quests.CurrentQuest(), quests.CurrentQuest2(), quests.CurrentQuest3()};
    for (int line = 0; line < 3; ++line) {
      // Inside a lambda an ASSERT leaves just the lambda: the failure is recorded, but the test
      // itself runs on.
      ASSERT_TRUE(progress[line] && current[line]) << line;
      EXPECT_EQ(progress[line]->text, current[line]->Progress()) << line;
    }
  };
  expectRows("at the start");

  // The first quest of line 1 counts the station's places; a boarding refreshes the rows.
  NewCityModel& city = *ActiveCity();
  city.Station->StationCapacityLevel += 3;
  const int64_t servedBefore = RunStats::passengersServed;
  Seconds(60);
  // The rows wait for a boarding to refresh them, so one must have happened before the new value
  // can be expected.
  ASSERT_GT(RunStats::passengersServed, servedBefore) << "no passenger boarded";
  expectRows("after boardings with a new value");

  // A label emptied by someone else is written again though nothing moved.
  quests.TMP_Progress2->text.clear();
  quests.TMP_Reward2->text.clear();
  quests.OnQuestRelatedEvent();
  expectRows("after a label was cleared");
  EXPECT_FALSE(quests.TMP_Reward2->text.empty());

  // A claim moves line 1 on: its row shows the next quest's goal and reward.
  city.Station->StationCapacityLevel += 40;
  GameUI::instance->OpenDialogPanel(GameUI::State::QuestsPanel);
  Frames(1);
  const std::string progressBefore = quests.TMP_Progress->text;
  // The button's presence proves that the forty added levels met the goal of the first quest.
  ASSERT_TRUE(Shown("ClaimButton"));
  Tap("ClaimButton");
  EXPECT_EQ(quests.ActiveQuestId(), 1);
  expectRows("after a claim");
  // expectRows alone would also pass if the claim had changed nothing, as the old text would still
  // suit the old quest.
  EXPECT_NE(quests.TMP_Progress->text, progressBefore);
}

TEST_F(SteadyLabels, TheStationCountFollowsThePassengersAndThePlaces) {
  OpenCity();
  const auto expected = [] {
    return std::to_string(GameUI::PassengersInStation()) + "/" +
           std::to_string(ActiveCity()->Station->StationCapacityCurrentVal());
  };
  const engine::Text& label = *GameUI::instance->CurrentStationQueueInfo.Get();
  Seconds(20);
  // Some passengers must be waiting, or a count stuck at zero would look right.
  ASSERT_GT(GameUI::PassengersInStation(), 0);
  EXPECT_EQ(label.text, expected());
  const std::string before = label.text;
  ActiveCity()->Station->StationCapacityLevel += 200;
  Frames(1);
  // The expected text is built after the frame, so it takes in passengers who arrived during it as
  // well as the new places.
  EXPECT_EQ(label.text, expected());
  EXPECT_NE(label.text, before) << "more places";
}

TEST_F(SteadyLabels, PassengersWalkAtANewSpeedFromTheNextFrame) {
  OpenCity();
  Seconds(2);
  NewCityModel& city = *ActiveCity();
  const float before = city.People->SpeedCurrentVal();
  city.People->SpeedLevel += 20;
  const float after = city.People->SpeedCurrentVal();
  ASSERT_NE(after, before);
  Frames(1);
  int walking = 0;
  for (const auto& ref : CrowdManager::instance->ActivePeople) {
    const engine::GameObject* person = ref.Get();
    const SimpleNav* nav = person ? person->GetComponent<SimpleNav>() : nullptr;
    // Running passengers are passed over, because the walking speed compared below need not be
    // theirs.
    if (!nav || nav->isRunning) continue;
    ++walking;
    EXPECT_EQ(nav->initialSpeed, after);
    // The agent's own speed is checked as well as the stored one, since a passenger could note the
    // new speed and still move at the old.
    EXPECT_EQ(nav->agent()->speed, after);
  }
  // If no walking passenger was found, the loop checked nothing.
  EXPECT_GT(walking, 0);
}

}  // namespace
}  // namespace depot::testing
